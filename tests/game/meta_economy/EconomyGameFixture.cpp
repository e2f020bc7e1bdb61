#include "EconomyGameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/gameplay/dino/Dino.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/launch/ItemDrag.hpp"
#include "game/meta/collection/CollectionLoader.hpp"
#include "game/scene/dino/DinoTemplates.hpp"
#include "game/scene/ItemTemplates.hpp"
#include "game/screens/home/HomePanel.hpp"

namespace MetaTesting {

namespace Pointer = Engine::Testing;

void EconomyGameTest::SetUp() {
  MetaTest::SetUp();
  Engine::Platform::SetURLOpener([](const std::string&) { return true; });
  GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
  // The collection as the game composes it, there already for what a test sets up before composing.
  RegisterDinoTemplates();
  CollectionLoader::RegisterDinoCollection();
}

void EconomyGameTest::ComposeGame(TableSceneOptions tableOptions) {
  scene = std::make_unique<Engine::Scene>();
  GameSceneOptions options;
  options.table = std::move(tableOptions);
  if (!options.table.findClip) options.table.findClip = [](const std::string&) { return Engine::AudioClipPtr(); };
  options.ui.policy = PolicySettings{"https://example.org/privacy", "https://example.org/terms", "help@example.org"};
  ComposeGameScene(*scene, options);
  table = FindTableSceneParts(*scene);
  ui = FindUiSceneParts(*scene);
  economy = FindEconomySceneParts(*scene);
}

bool EconomyGameTest::RunUntil(const std::function<bool()>& done, float maxSeconds) {
  const int frames = static_cast<int>(maxSeconds / clock.frameSeconds);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

void EconomyGameTest::StartAndSettle() {
  Frames(1);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home) && ui.home->playButton->gameObject().ActiveSelf(); }, 5.0f))
      << "the home panel offers play";
}

void EconomyGameTest::TapOn(const Engine::GameObject& element) {
  auto* rect = element.GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr) << element.name << " is not a UI element";
  Pointer::Tap(*scene, clock, rect->GetScreenRect().Center());
}

void EconomyGameTest::OpenCollection() {
  ASSERT_TRUE(ui.home->collectionButton->gameObject().ActiveInHierarchy()) << "the home panel offers the collection";
  TapOn(*ui.home->collectionButton.Get());
  ASSERT_TRUE(RunUntil([&] { return IsShown(*economy.panel); }, 1.0f)) << "the collection opens";
}

Item* EconomyGameTest::WaitingItem() const {
  for (Item* item : scene->FindObjectsOfType<Item>())
    if (item->isShotItem && !item->isStopDrag) return item;
  return nullptr;
}

void EconomyGameTest::Shoot(float x) {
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

bool EconomyGameTest::IsShown(const Panel& panel) {
  const Engine::CanvasGroup* content = panel.content.Get();
  return content && content->gameObject().ActiveInHierarchy() && content->alpha > 0.999f && content->blocksRaycasts &&
         content->transform().localScale.x > 0.999f;
}

bool EconomyGameTest::IsHidden(const Panel& panel) {
  const Engine::CanvasGroup* content = panel.content.Get();
  return content && !content->gameObject().ActiveSelf();
}

std::vector<CollectionElement*> EconomyGameTest::Tiles(CollectibleType type) const {
  std::vector<CollectionElement*> tiles;
  for (const auto& s : economy.panel->sections)
    if (s && s->type == type)
      for (const auto& e : s->elements) tiles.push_back(e.Get());
  return tiles;
}

bool EconomyGameTest::FeaturedShows(const std::string& id) const {
  const CollectionElement* f = Featured();
  return f && f->gameObject().ActiveSelf() && f->collectible && f->collectible->UniqueId() == id && f->previewImage &&
         f->previewImage->Enabled() && f->previewImage->texture == f->collectible->Preview();
}

Dino* EconomyGameTest::CurrentDino() const {
  const auto all = scene->FindObjectsOfType<Dino>();
  return all.size() == 1 ? all.front() : nullptr;
}

}  // namespace MetaTesting
