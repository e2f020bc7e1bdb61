#pragma once
#include <memory>
#include <string>

#include "engine/platform/Platform.hpp"
#include "engine/platform/ads/MediationSdk.hpp"
#include "game/framework/singletons/SceneSingleton.hpp"
#include "game/framework/types/AdTypes.hpp"

struct AdRequested;
struct NoAdsActivated;

// The advert adapter: answers every AdRequested through the advert-mediation SDK with AdStarted
// and one AdFinished carrying the request's source id, unless simulated adverts are on
// (FakeAdsSavable), in which case the simulated-advert panel answers and this publishes nothing.
//
// Without an SDK key (KeyManager's MediationSdk), without an SDK, or in a development run the SDK
// is never initialised and every request is answered Watched at once. With a key but the SDK not
// (yet) initialised, requests are answered NoConnection; with no advert loaded, NotReady. In the
// no-ads state an interstitial request (IgnoreNoAds false) is answered Watched without an advert.
// A type whose advert-unit id is empty is answered Watched without an advert.
//
// A show ends in exactly one AdFinished: Watched (an interstitial closed, or a rewarded advert that
// earned its reward), Skipped (a rewarded advert closed without reward) or NotReady (the SDK could
// not put it on screen). Every failed load is retried at once; every closed advert loads the next.
class MediationAds : public SceneSingleton<MediationAds> {
 public:
  // The scene's SDK (set by the composition); none works like a missing SDK key.
  std::shared_ptr<Engine::Ads::MediationSdk> sdk;
  // A development run inside an editor: the SDK is never initialised.
  bool developmentRun = false;
  // The platform whose advert-unit ids are used; the running one unless the composition runs an SDK
  // that stands in for a phone.
  std::string adUnitPlatform = Engine::Platform::Name();

  void OnAdRequested(const AdRequested& record);
  void OnNoAdsActivated(const NoAdsActivated& record);

  // The source id of the request being served; every answer from an SDK callback carries it.
  const std::string& CurrentSourceId() const { return currentSourceId; }
  bool NoAds() const { return noAds; }
  // Opens the SDK's mediation debugger (the developer panel's button).
  void ShowMediationDebugger();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool ServiceOff() const;
  const std::string& AdUnitOf(AdType type) const;
  void Load(AdType type);
  void ShowAd(AdType type);
  void Answer(AdType type, AdResult result) const;

  void OnSdkInitialized();
  void OnLoadFailed(AdType type);
  void OnDisplayFailed(AdType type);
  void OnHidden(AdType type);
  void OnRewardedReceivedReward();

  std::string currentSourceId;
  bool noAds = false;  // not persisted: off at every start
  std::string sdkKey;
  std::string interstitialAdUnit;
  std::string rewardedAdUnit;
  bool adCallbacksSubscribed = false;
  bool rewardedAnswered = false;  // the rewarded advert on screen was answered Watched already
};
