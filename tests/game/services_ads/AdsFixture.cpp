#include "AdsFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/ads/MediationSdkSystem.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/ads/MediationAds.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/scene/ads/AdsComposition.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "game/services/keys/KeyManager.hpp"

namespace AdsTesting {

AdLog::AdLog() {
  Listen<AdRequested, AdStarted, AdFinished, NoAdsPurchaseRequested, IAPRestoreRequested, ReviveUsed, MovesAdded,
         LevelSummaryFinished, LevelTransitionFinished, LevelStarted, LevelFinished, AllStartItemsSpawned>();
}

std::shared_ptr<KeyManager> RegisterKeys(const std::string& sdkKey, const std::string& interstitialUnit,
                                         const std::string& rewardedUnit) {
  auto keys = std::make_shared<KeyManager>();
  keys->mediationSdk.key = sdkKey;
  keys->mediationInterstitial = {interstitialUnit, "ios-" + interstitialUnit};
  keys->mediationRewarded = {rewardedUnit, "ios-" + rewardedUnit};
  Engine::Resources::RegisterAsset(std::string(KeyManager::ResourcesFolder) + "/TestKeys", keys);
  return keys;
}

void AdsTest::SetFakeAds(bool on) { Settings::Default().Get<FakeAdsSavable>()->SetValue(on); }
void AdsTest::SetSavedLevelIndex(int index) { GameState::Default().Get<LevelIndexSavable>()->SetValue(index); }

void AdsTest::MakeScene(std::function<void(Engine::Scene&)> build, bool withUi) {
  scene = std::make_unique<Engine::Scene>();
  scene->AddSystem<Engine::Ads::MediationSdkSystem>(sdk);
  if (withUi) AddUiSystems(*scene);
  Engine::TweenSystem::Of(*scene);
  scene->SetComposer([build = std::move(build)](Engine::Scene& s) { s.Batch([&] { build(s); }); });
  scene->Compose();
}

MediationAds& AdsTest::MakeAdapterScene(const std::function<void(MediationAds&)>& edit) {
  MakeScene([this, edit](Engine::Scene& s) {
    auto* ads = s.CreateObject("Ads").AddComponent<MediationAds>();
    ads->sdk = sdk;
    ads->adUnitPlatform = "Android";
    if (edit) edit(*ads);
  });
  return *Adapter();
}

void AdsTest::MakeAdsScene() {
  RegisterKeys();
  MakeScene([](Engine::Scene& s) { ComposeAds(s); }, true);
}

MediationAds* AdsTest::Adapter() const { return scene->FindObjectOfType<MediationAds>(true); }

std::shared_ptr<const AdFinished> AdsTest::OnlyAnswer() const {
  const auto answers = log->All<AdFinished>();
  EXPECT_EQ(answers.size(), 1u) << "exactly one answer";
  return answers.empty() ? nullptr : answers.back();
}

}  // namespace AdsTesting
