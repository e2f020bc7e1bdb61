#pragma once
#include <string>

#include "engine/platform/ads/SdkCallback.hpp"

namespace Engine::Ads {

// The two kinds of advert the SDK serves.
enum class AdFormat { Interstitial, Rewarded };

// What the SDK hands over once it is initialised; the game reads nothing of it.
struct SdkConfiguration {};

// The callbacks of one advert format. Every advert unit is named by its id.
struct AdUnitCallbacks {
  SdkCallback<const std::string& /*adUnitId*/, int /*errorCode*/> LoadFailed;
  SdkCallback<const std::string& /*adUnitId*/> Displayed;  // the advert is on screen
  // A show that was asked for could not put the advert on screen; it will not be hidden either.
  SdkCallback<const std::string& /*adUnitId*/, int /*errorCode*/> DisplayFailed;
  SdkCallback<const std::string& /*adUnitId*/> Hidden;  // the advert on screen was closed
};

// The advert-mediation SDK as the game's advert adapter uses it: set up with the SDK key and the
// player's privacy answers, initialise, then load, check and show interstitial and rewarded adverts
// by advert-unit id. The SDK works on its own clock and delivers every callback from Update, on the
// caller's thread; no operation calls back before it returns, so an adapter may load again from
// inside a load-failed callback without recursing.
//
// Every show that was asked for ends in exactly one of DisplayFailed or Hidden. For a rewarded
// advert watched to its end, RewardedReceivedReward comes before Hidden.
class MediationSdk {
 public:
  virtual ~MediationSdk() = default;

  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void SetHasUserConsent(bool hasConsent) = 0;
  virtual void SetIsAgeRestrictedUser(bool isAgeRestricted) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  // Starts initialising; SdkInitialized follows once done. Called again after that, it raises
  // SdkInitialized once more, so an adapter created later learns that the SDK is ready.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;

  // Loading an advert unit that is loading or loaded already does nothing.
  virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
  // Shows the loaded advert of the unit; `placement` names the place in the game that asked.
  virtual void Show(AdFormat format, const std::string& adUnitId, const std::string& placement) = 0;

  // The SDK's own diagnostic screen; on the desktop it writes the SDK's state to the log.
  virtual void ShowMediationDebugger() = 0;

  // The SDK's work for this much real time, and the callbacks that fall due.
  virtual void Update(float realSeconds) = 0;

  SdkCallback<const SdkConfiguration&> SdkInitialized;
  AdUnitCallbacks InterstitialCallbacks;
  AdUnitCallbacks RewardedCallbacks;
  SdkCallback<const std::string& /*adUnitId*/, const std::string& /*label*/, int /*amount*/> RewardedReceivedReward;

  AdUnitCallbacks& CallbacksOf(AdFormat format) {
    return format == AdFormat::Interstitial ? InterstitialCallbacks : RewardedCallbacks;
  }
};

}  // namespace Engine::Ads
