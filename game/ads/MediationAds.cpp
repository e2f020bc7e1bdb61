#include "game/ads/MediationAds.hpp"

#include <utility>

#include "game/framework/events/Records.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/services/keys/KeyManager.hpp"

using Engine::Ads::AdFormat;

namespace {
AdFormat FormatOf(AdType type) { return type == AdType::Interstitial ? AdFormat::Interstitial : AdFormat::Rewarded; }
}  // namespace

void MediationAds::Awake() {
  if (const KeyManager* keys = KeyManager::Instance()) {
    sdkKey = keys->MediationSdk().Key();
    interstitialAdUnit = keys->MediationInterstitial().KeyFor(adUnitPlatform);
    rewardedAdUnit = keys->MediationRewarded().KeyFor(adUnitPlatform);
  }
  if (!ServiceOff()) {
    sdk->SdkInitialized.Add(this, [this](const Engine::Ads::SdkConfiguration&) { OnSdkInitialized(); });
    sdk->SetSdkKey(sdkKey);
    sdk->SetHasUserConsent(true);
    sdk->SetIsAgeRestrictedUser(false);
    sdk->SetDoNotSell(false);
    sdk->InitializeSdk();
  }
  Orvel::Event<AdRequested>::AddListener(this, &MediationAds::OnAdRequested);
  Orvel::Event<NoAdsActivated>::AddListener(this, &MediationAds::OnNoAdsActivated);
}

void MediationAds::OnDestroy() {
  Orvel::Event<AdRequested>::RemoveListener(this, &MediationAds::OnAdRequested);
  Orvel::Event<NoAdsActivated>::RemoveListener(this, &MediationAds::OnNoAdsActivated);
  // The SDK outlives a scene reload; a callback left behind would answer for a destroyed adapter.
  if (sdk) {
    sdk->SdkInitialized.Remove(this);
    sdk->InterstitialCallbacks.LoadFailed.Remove(this);
    sdk->InterstitialCallbacks.DisplayFailed.Remove(this);
    sdk->InterstitialCallbacks.Hidden.Remove(this);
    sdk->RewardedCallbacks.LoadFailed.Remove(this);
    sdk->RewardedCallbacks.DisplayFailed.Remove(this);
    sdk->RewardedCallbacks.Hidden.Remove(this);
    sdk->RewardedReceivedReward.Remove(this);
  }
}

bool MediationAds::ServiceOff() const { return !sdk || sdkKey.empty() || developmentRun; }

const std::string& MediationAds::AdUnitOf(AdType type) const {
  return type == AdType::Interstitial ? interstitialAdUnit : rewardedAdUnit;
}

void MediationAds::Answer(AdType type, AdResult result) const { AdFinished(type, result, currentSourceId).Invoke(); }

void MediationAds::OnSdkInitialized() {
  if (!adCallbacksSubscribed) {
    adCallbacksSubscribed = true;
    for (const AdType type : {AdType::Interstitial, AdType::Rewarded}) {
      auto& callbacks = sdk->CallbacksOf(FormatOf(type));
      callbacks.LoadFailed.Add(this, [this, type](const std::string&, int) { OnLoadFailed(type); });
      callbacks.DisplayFailed.Add(this, [this, type](const std::string&, int) { OnDisplayFailed(type); });
      callbacks.Hidden.Add(this, [this, type](const std::string&) { OnHidden(type); });
    }
    sdk->RewardedReceivedReward.Add(
        this, [this](const std::string&, const std::string&, int) { OnRewardedReceivedReward(); });
  }
  Load(AdType::Interstitial);
  Load(AdType::Rewarded);
}

void MediationAds::Load(AdType type) {
  const std::string& adUnit = AdUnitOf(type);
  if (!adUnit.empty()) sdk->Load(FormatOf(type), adUnit);
}

void MediationAds::OnAdRequested(const AdRequested& record) {
  if (Settings::Default().Get<FakeAdsSavable>()->Value()) return;  // the simulated panel answers
  if (noAds && !record.IgnoreNoAds) {
    AdFinished(record.AdType, AdResult::Watched, record.SourceId).Invoke();
    return;
  }
  if (!ServiceOff() && sdk->IsInitialized()) {
    currentSourceId = record.SourceId;
    ShowAd(record.AdType);
    return;
  }
  const bool satisfiedWithoutAdvert = noAds || ServiceOff();
  AdFinished(record.AdType, satisfiedWithoutAdvert ? AdResult::Watched : AdResult::NoConnection, record.SourceId)
      .Invoke();
}

void MediationAds::ShowAd(AdType type) {
  const std::string& adUnit = AdUnitOf(type);
  if (adUnit.empty()) {
    Answer(type, AdResult::Watched);
    return;
  }
  if (!sdk->IsReady(FormatOf(type), adUnit)) {
    Answer(type, AdResult::NotReady);  // the running load goes on; no new one here
    return;
  }
  if (type == AdType::Rewarded) rewardedAnswered = false;
  AdStarted().Invoke();
  sdk->Show(FormatOf(type), adUnit, currentSourceId);
}

void MediationAds::OnLoadFailed(AdType type) { Load(type); }

void MediationAds::OnDisplayFailed(AdType type) {
  // The advert never reached the screen and will not be hidden: without this answer the placement
  // would wait for ever.
  Answer(type, AdResult::NotReady);
  Load(type);
}

void MediationAds::OnRewardedReceivedReward() {
  if (rewardedAnswered) return;
  rewardedAnswered = true;
  Answer(AdType::Rewarded, AdResult::Watched);
  Load(AdType::Rewarded);
}

void MediationAds::OnHidden(AdType type) {
  // A rewarded advert that earned its reward was answered already; closing it is no second answer
  // (a later Skipped would bring an offer back after its reward was granted).
  if (type == AdType::Interstitial)
    Answer(type, AdResult::Watched);
  else if (!std::exchange(rewardedAnswered, false))
    Answer(type, AdResult::Skipped);
  Load(type);
}

void MediationAds::OnNoAdsActivated(const NoAdsActivated&) { noAds = true; }

void MediationAds::ShowMediationDebugger() {
  if (sdk) sdk->ShowMediationDebugger();
}
