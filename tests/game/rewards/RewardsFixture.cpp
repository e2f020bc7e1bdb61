/*
 * Builds and tears down the scenes that the reward tests share, and gives access to saved values.
 * A test composes one of the scenes, the Find functions fill the part structs with what it holds,
 * and Quit drops both the scene and the loaded values so that the next composition starts from the
 * store.
 */
#include "RewardsFixture.hpp"

#include "engine/tween/TweenSystem.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/meta/collection/Collection.hpp"
#include "game/meta/collection/CollectionLoader.hpp"
#include "game/scene/dino/DinoTemplates.hpp"

namespace RewardsTesting {

RecordLog::RecordLog() {
  // The types listed here are the ones this log subscribes to, so a test that counts another
  // record has to add it.
  Listen<LevelSpawned, LevelStartRequested, LevelStarted, LevelFinished, LevelProgressAdded, LevelSummaryStarted,
         LevelSummaryFinished, LevelTransitionStarted, LevelTransitionFinished, RewardPanelRequested, ReviveUsed,
         ReviveDeclined, AdRequested, AdStarted, AdFinished, AdLureShown, RatingSubmitted, AllStartItemsSpawned,
         ScoreAdded, CollectibleUnlocked>();
}

void RewardsTest::SetUp() {
  AdvertSceneTest::SetUp();
  // The collection is shared by the whole process, so unlocks from an earlier test must not reach
  // this one.
  Collection::ResetForTests();
  AcceptPolicyBefore();
}

void RewardsTest::TearDown() {
  // The scene goes before the collection, so no component outlives the skins it may refer to.
  scene.reset();
  Collection::ResetForTests();
  AdvertSceneTest::TearDown();
}

void RewardsTest::FindParts() {
  AdvertSceneTest::FindParts();
  ads = FindAdsSceneParts(*scene);
  rewards = FindRewardsSceneParts(*scene);
}

void RewardsTest::ComposeTemplate() {
  NewScene();
  GameSceneOptions options;
  options.ui.policy = policy;
  ComposeTemplateScene(*scene, options);
  FindParts();
  templ = FindTemplateSceneParts(*scene);
}

void RewardsTest::ComposeRewardsOnly() {
  scene = std::make_unique<Engine::Scene>();  // no advert SDK
  AddUiSystems(*scene);
  Engine::TweenSystem::Of(*scene);
  ComposeRewards(*scene, {policy, store});
  // The rewards' parts alone are looked up, so the table, screen and advert parts stay empty after
  // this composition.
  rewards = FindRewardsSceneParts(*scene);
}

void RewardsTest::RegisterCollection() {
  RegisterDinoTemplates();
  CollectionLoader::RegisterDinoCollection();
}

std::vector<std::string> RewardsTest::LockedRewardSkins() {
  std::vector<std::string> ids;
  // Without a registered collection the list is empty.
  if (const Collection* collection = Collection::Instance())
    for (const Collectible* c : collection->Locked(CollectibleType::RewardProgress)) ids.push_back(c->UniqueId());
  return ids;
}

void RewardsTest::Quit() {
  scene.reset();
  SaveSystem::Internal::ResetForTests();  // the next start reads the sets from the store again
  // The structs hold pointers into the scene just destroyed, so they are emptied to keep a test
  // from using them before composing again.
  table = {};
  ui = {};
  ads = {};
  rewards = {};
  templ = {};
}

void RewardsTest::SetSaved(int levelIndex, int currency, int rewardProgress) {
  GameState::Default().Get<LevelIndexSavable>()->SetValue(levelIndex);
  GameState::Default().Get<CurrencySavable>()->SetValue(currency);
  GameState::Default().Get<RewardProgressSavable>()->SetValue(rewardProgress);
}

int RewardsTest::StoredRewardProgress() {
  // Dropping the loaded sets forces the read below to go to the store and not to the value in
  // memory.
  SaveSystem::Internal::ResetForTests();
  return SavedRewardProgress();
}

int RewardsTest::StoredCurrency() {
  SaveSystem::Internal::ResetForTests();
  return SavedCurrency();
}

}  // namespace RewardsTesting
