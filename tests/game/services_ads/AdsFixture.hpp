#pragma once
// Adverts under test over the desktop advert SDK (see tests/support/AdvertSceneTest.hpp), with a log
// of the advert records, the test keys and scenes of the adverts alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/platform/ads/DesktopMediationSdk.hpp"
#include "game/framework/events/Records.hpp"
#include "tests/support/AdvertSceneTest.hpp"
#include "tests/support/RecordLog.hpp"

class MediationAds;
class KeyManager;

namespace AdsTesting {

using Engine::Ads::AdFormat;
using Engine::Ads::DesktopMediationSdk;

// The advert and purchase records, and the level flow around them, delivered while it lives, in
// delivery order.
class AdLog : public TestSupport::RecordLog {
 public:
  AdLog();
};

// Placeholder values of a test key asset.
inline constexpr const char* SdkKey = "test-sdk-key-0123456789";
inline constexpr const char* InterstitialUnit = "test-interstitial-unit";
inline constexpr const char* RewardedUnit = "test-rewarded-unit";

// Registers a key asset whose Android advert units are these (the iOS ones are other texts).
std::shared_ptr<KeyManager> RegisterKeys(const std::string& sdkKey = SdkKey,
                                         const std::string& interstitialUnit = InterstitialUnit,
                                         const std::string& rewardedUnit = RewardedUnit);

class AdsTest : public TestSupport::AdvertSceneTest<AdLog> {
 protected:
  static void SetFakeAds(bool on);
  static void SetSavedLevelIndex(int index);

  // A scene with the SDK's system and tweens (and with the UI's input and event systems); `build`
  // composes it (and composes it again on reload).
  void MakeScene(std::function<void(Engine::Scene&)> build, bool withUi = false);
  // The adverts' composition on its own, over the test SDK and the test keys.
  void MakeAdsScene();
  // A scene holding one advert adapter on the test SDK, using the Android units.
  MediationAds& MakeAdapterScene(const std::function<void(MediationAds&)>& edit = {});
  MediationAds* Adapter() const;

  // The one AdFinished delivered so far (a failure when there are none or several).
  std::shared_ptr<const AdFinished> OnlyAnswer() const;
};

}  // namespace AdsTesting
