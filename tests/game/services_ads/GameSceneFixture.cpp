#include "GameSceneFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/ads/MediationSdkSystem.hpp"
#include "engine/render/Camera.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/launch/ItemDrag.hpp"
#include "game/scene/ItemTemplates.hpp"
#include "game/ui/Panel.hpp"

namespace AdsTesting {

namespace Pointer = Engine::Testing;

void AdsGameTest::SetUp() {
  AdsTest::SetUp();
  Engine::Random::Seed(20240611);
  Engine::Platform::SetURLOpener([](const std::string&) { return true; });
  GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
}

void AdsGameTest::TearDown() {
  AdsTest::TearDown();
  Engine::Platform::SetURLOpener(nullptr);
}

void AdsGameTest::ComposeGame(TableSceneOptions tableOptions) {
  scene = std::make_unique<Engine::Scene>();
  scene->AddSystem<Engine::Ads::MediationSdkSystem>(sdk);  // found by the adverts' composition
  if (addSystems) addSystems(*scene);
  GameSceneOptions options;
  options.table = std::move(tableOptions);
  if (!options.table.findClip) options.table.findClip = [](const std::string&) { return Engine::AudioClipPtr(); };
  options.ui.policy = PolicySettings{"https://example.org/privacy", "https://example.org/terms", "help@example.org"};
  ComposeGameScene(*scene, options);
  table = FindTableSceneParts(*scene);
  ui = FindUiSceneParts(*scene);
  ads = FindAdsSceneParts(*scene);
}

void AdsGameTest::StartAndSettle() {
  Frames(1);
  ASSERT_TRUE(RunUntil([&] { return log->Count<AllStartItemsSpawned>() >= 1 && WaitingItem() && WaitingItem()->isOnFloor; },
                       5.0f))
      << "the table is laid out and the next item waits at the front";
}

Item* AdsGameTest::WaitingItem() const {
  for (Item* item : scene->FindObjectsOfType<Item>())
    if (item->isShotItem && !item->isStopDrag) return item;
  return nullptr;
}

void AdsGameTest::Shoot(float x) {
  Item* waiting = WaitingItem();
  ASSERT_NE(waiting, nullptr);
  const Engine::Vector3 middle =
      waiting->transform().Position() + Engine::Vector3(0, ItemShapeOf(waiting->id).height * 0.5f, 0);
  Pointer::PressAtWorld(*scene, clock, middle);
  const Engine::Transform& view = Engine::Camera::Main()->transform();
  Pointer::DragTo(*scene, clock,
                  Pointer::ScreenPointOf(view.Position() + view.Forward() * ItemDrag::DragDepth + Engine::Vector3(x, 0, 0)), 12);
  Frames(2);
  Pointer::Release(*scene, clock);
}

bool AdsGameTest::IsShown(const Panel& panel) {
  const Engine::CanvasGroup* content = panel.content.Get();
  return content && content->gameObject().ActiveInHierarchy() && content->alpha > 0.999f && content->blocksRaycasts &&
         content->transform().localScale.x > 0.999f;
}

bool AdsGameTest::IsTouchable(const Engine::CanvasGroup* group) {
  return group && group->gameObject().ActiveInHierarchy() && group->blocksRaycasts && group->alpha > 0.999f &&
         group->transform().localScale.x > 0.999f;
}

}  // namespace AdsTesting
