#include "AdsFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/platform/ads/MediationSdkSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/Store.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/scene/ads/AdsComposition.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "game/ads/MediationAds.hpp"
#include "game/services/keys/KeyManager.hpp"
#include "game/services/localization/DeviceLanguage.hpp"
#include "game/services/localization/LocalizationManager.hpp"

namespace AdsTesting {

#define AD_LOG_RECORDS                                                                                     \
  AdRequested, AdStarted, AdFinished, NoAdsPurchaseRequested, IAPRestoreRequested, ReviveUsed, MovesAdded, \
      LevelSummaryFinished, LevelTransitionFinished, LevelStarted, LevelFinished, AllStartItemsSpawned

template <class T>
void AdLog::Hear(const T&) {
  if (active) active->entries.push_back(Orvel::Event<T>::Last());
}

namespace {
template <class... T>
void ListenTo(bool on) {
  if (on)
    (Orvel::Event<T>::AddListener(&AdLog::template Hear<T>), ...);
  else
    (Orvel::Event<T>::RemoveListener(&AdLog::template Hear<T>), ...);
}
}  // namespace

AdLog::AdLog() {
  active = this;
  ListenTo<AD_LOG_RECORDS>(true);
}

AdLog::~AdLog() {
  ListenTo<AD_LOG_RECORDS>(false);
  active = nullptr;
}

void AdsTest::SetUp() {
  Engine::Store::SetDefault(Engine::Store::OpenInMemory());
  SaveSystem::Internal::ResetForTests();
  Engine::Resources::ClearRegistryForTests();
  KeyManager::ResetForTests();
  Engine::Input::Reset();
  Engine::Screen::Reset();
  Engine::Time::SetTimeScale(1.0f);
  Localization::DeviceLanguage::SetOverride("English");
  LocalizationManager::ResetForTests();
  sdk = std::make_shared<DesktopMediationSdk>();
  sdk->SetLog([this](const std::string& line) { sdkLog.push_back(line); });
  log = std::make_unique<AdLog>();
}

void AdsTest::TearDown() {
  scene.reset();
  log.reset();
  sdk.reset();
  Localization::DeviceLanguage::SetOverride("");
  Engine::Input::Reset();
  Engine::Time::SetTimeScale(1.0f);
  Engine::Resources::ClearRegistryForTests();
  KeyManager::ResetForTests();
  SaveSystem::Internal::ResetForTests();
  Engine::Store::SetDefault(nullptr);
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

void AdsTest::TapOn(const Engine::GameObject& element) {
  auto* rect = element.GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr) << element.name << " is not a UI element";
  Engine::Testing::Tap(*scene, clock, rect->GetScreenRect().Center());
}

MediationAds* AdsTest::Adapter() const { return scene->FindObjectOfType<MediationAds>(true); }

bool AdsTest::RunUntil(const std::function<bool()>& done, float maxSeconds) {
  const int frames = static_cast<int>(maxSeconds / clock.frameSeconds);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

std::shared_ptr<const AdFinished> AdsTest::OnlyAnswer() const {
  const auto answers = log->All<AdFinished>();
  EXPECT_EQ(answers.size(), 1u) << "exactly one answer";
  return answers.empty() ? nullptr : answers.back();
}

}  // namespace AdsTesting
