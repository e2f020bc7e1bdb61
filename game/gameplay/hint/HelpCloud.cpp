#include "game/gameplay/hint/HelpCloud.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/hint/HelpCloudAnimation.hpp"
#include "game/gameplay/hint/IconTemplateData.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"
#include "game/gameplay/spawner/ItemsSpawner.hpp"
#include "game/ui/AnimationManager.hpp"

namespace {
const std::vector<Engine::ObjectTemplatePtr>* IconList(bool isTutorial) {
  const Game* game = Game::Instance();
  if (!game || !game->spawner) return nullptr;
  return isTutorial ? &game->spawner->itemsUiTutorial : &game->spawner->itemsUI;
}

Engine::ObjectTemplatePtr IconOf(int kind, bool isTutorial) {
  const auto* list = IconList(isTutorial);
  if (!list || kind < 0 || kind >= static_cast<int>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(kind)];
}

void Show(AnimationManager* group) {
  if (group) group->Show();
}
void Hide(AnimationManager* group) {
  if (group) group->Hide();
}
}  // namespace

void HelpCloud::Awake() {
  if (parent) parentPosition = parent->LocalPosition();
  Orvel::Event<LevelSpawned>::AddListener(this, &HelpCloud::OnLevelSpawned);
  Orvel::Event<Eat>::AddListener(this, &HelpCloud::OnEat);
  Orvel::Event<LevelStartRequested>::AddListener(this, &HelpCloud::OnLevelStartRequested);
  Orvel::Event<LevelTransitionStarted>::AddListener(this, &HelpCloud::OnLevelTransitionStarted);
  Orvel::Event<NextItemSpawned>::AddListener(this, &HelpCloud::OnNextItemSpawned);
  Orvel::Event<MergeItems>::AddListener(this, &HelpCloud::OnMergeItems);
  Orvel::Event<StopDrag>::AddListener(this, &HelpCloud::OnStopDrag);
}

void HelpCloud::OnDestroy() {
  Orvel::Event<LevelSpawned>::RemoveListener(this, &HelpCloud::OnLevelSpawned);
  Orvel::Event<Eat>::RemoveListener(this, &HelpCloud::OnEat);
  Orvel::Event<LevelStartRequested>::RemoveListener(this, &HelpCloud::OnLevelStartRequested);
  Orvel::Event<LevelTransitionStarted>::RemoveListener(this, &HelpCloud::OnLevelTransitionStarted);
  Orvel::Event<NextItemSpawned>::RemoveListener(this, &HelpCloud::OnNextItemSpawned);
  Orvel::Event<MergeItems>::RemoveListener(this, &HelpCloud::OnMergeItems);
  Orvel::Event<StopDrag>::RemoveListener(this, &HelpCloud::OnStopDrag);
}

HelpCloud::Recipe HelpCloud::RecipeFor(int kind, int kindCount) {
  const int last = std::max(1, kindCount - 1);
  const int from = std::clamp(kind, 0, last - 1);
  return {from, from, from + 1};
}

bool HelpCloud::CloudHidden() const { return !animation || animation->isHide; }

void HelpCloud::OnLevelSpawned(const LevelSpawned& e) {
  mergeCount = 0;
  shotsCount = 0;
  currentItemId = 0;  // the highest kind of this level: the last level's must not gate or shape its hints
  if (e.CustomLevel) {
    itemToWin = static_cast<int>(e.CustomLevel->itemToWin);
    numberItemsToWin = e.CustomLevel->numberItemsToWin;
  }
  DestroyItems();
  const int highestStart = e.CustomLevel ? static_cast<int>(e.CustomLevel->maximumStartItem) : 0;
  SetItems(RecipeFor(highestStart, ItemTypeCount));
  StopAllRoutines();
  if (animation) animation->Show();
}

void HelpCloud::StartShowAnimation() {
  if (levelIndex >= 2) {
    Show(target);
  } else {
    StartRoutine(ShowTutorialAnimation(false));
  }
}

void HelpCloud::HideAnimation() { Hide(target); }

Engine::Routine HelpCloud::ShowTutorialAnimation(bool isDelay) {
  if (isDelay) co_await Engine::WaitForSeconds(PauseSeconds);
  Show(tutorial);
  if (CloudHidden()) co_return;
  co_await Engine::WaitForSeconds(RecipeSeconds);
  if (CloudHidden()) co_return;
  Hide(tutorial);
  co_await Engine::WaitForSeconds(PauseSeconds);
  Show(target);
}

void HelpCloud::DestroyItems() {
  for (auto& icon : items)
    if (Engine::GameObject* object = icon.Get()) scene().Destroy(*object);
  items.clear();
  itemUI.Reset(nullptr);
}

void HelpCloud::SetItems(const Recipe& recipe) {
  DestroyItems();
  itemUiTemplate = IconOf(itemToWin, false);
  InstantiateUi(itemUiTemplate, parent, false);
  item1 = IconOf(recipe.item1Id, true);
  item2 = IconOf(recipe.item2Id, true);
  result = IconOf(recipe.resultId, true);
  InstantiateUi(item1, item1Parent, true);
  InstantiateUi(item2, item2Parent, true);
  InstantiateUi(result, resultParent, true);
}

void HelpCloud::InstantiateUi(const Engine::ObjectTemplatePtr& iconTemplate, Engine::Transform* holder,
                              bool isTutorial) {
  if (!iconTemplate || !holder) return;
  const IconTemplateData::Placement own = IconTemplateData::PlacementOf(*iconTemplate);
  Engine::Vector3 position = own.localPosition;
  Engine::Vector3 scale = own.localScale;
  if (isTutorial) {
    scale = own.localScale / RecipeShrink;
  } else if (numberItemsToWin == 1) {
    // Alone in the cloud (the goal counter is hidden for one item): centred.
    position = Engine::Vector3(0.0f, own.localPosition.y, own.localPosition.z);
    holder->SetLocalPosition(Engine::Vector3(0.0f, holder->LocalPosition().y, holder->LocalPosition().z));
  } else {
    holder->SetLocalPosition(parentPosition);
  }
  Engine::GameObject& icon =
      scene().Instantiate(*iconTemplate, Engine::Vector3(0.0f), Engine::Math::Identity(), holder);
  icon.transform().localRotation = Engine::Math::Identity();
  icon.transform().SetLocalPosition(position);
  icon.transform().localScale = scale;
  itemUI.Reset(&icon);
  items.emplace_back(&icon);
}

bool HelpCloud::MayHint() const {
  const Game* game = Game::Instance();
  return currentItemId != itemToWin && game && game->state == DinoGameState::InProcess;
}

void HelpCloud::OnStopDrag(const StopDrag&) {
  if (++shotsCount == StuckCount && MayHint()) {
    shotsCount = 0;
    ShowHint();
  }
}

void HelpCloud::OnMergeItems(const MergeItems& e) {
  shotsCount = 0;
  // A merge above the highest kind so far is announced as a new best right after this record (and
  // restarts the count then): it is progress, not a sign of being stuck.
  if (e.NextId > currentItemId) return;
  if (++mergeCount == StuckCount && MayHint()) {
    mergeCount = 0;
    ShowHint();
  }
}

void HelpCloud::OnNextItemSpawned(const NextItemSpawned& e) {
  mergeCount = 0;
  currentItemId = e.ItemId;
}

void HelpCloud::ShowHint() {
  StopAllRoutines();
  SetItems(RecipeFor(currentItemId, ItemTypeCount));
  Hide(tutorial);
  Hide(target);
  StartRoutine(ShowTutorialAnimation(true));
}

void HelpCloud::OnEat(const Eat&) {
  const Game* game = Game::Instance();
  if (!game || !game->isGameWin) return;
  if (animation) animation->Hide();
  Hide(tutorial);
  Hide(target);
}

void HelpCloud::OnLevelTransitionStarted(const LevelTransitionStarted&) {
  StopAllRoutines();
  if (CloudHidden()) return;
  animation->Hide();
  Hide(tutorial);
  Hide(target);
  DestroyItems();
}

void HelpCloud::OnLevelStartRequested(const LevelStartRequested& e) { levelIndex = e.Index; }
