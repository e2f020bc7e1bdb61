#pragma once
// Adverts under test: a fresh in-memory save, an empty resource registry, a log of the advert
// records, and the desktop advert SDK stepped by a fixed frame of 0.02 s of real time (its log kept
// here instead of on standard error).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/platform/ads/DesktopMediationSdk.hpp"
#include "game/framework/events/Records.hpp"

class MediationAds;
class KeyManager;

namespace AdsTesting {

using Engine::Ads::AdFormat;
using Engine::Ads::DesktopMediationSdk;

// The advert and purchase records delivered while it lives, in delivery order.
class AdLog {
 public:
  AdLog();
  ~AdLog();
  AdLog(const AdLog&) = delete;
  AdLog& operator=(const AdLog&) = delete;

  std::vector<std::shared_ptr<const Orvel::Internal::AbstractEvent>> entries;

  template <class T>
  std::vector<std::shared_ptr<const T>> All() const {
    std::vector<std::shared_ptr<const T>> out;
    for (const auto& e : entries)
      if (auto typed = std::dynamic_pointer_cast<const T>(e)) out.push_back(std::move(typed));
    return out;
  }
  template <class T>
  int Count() const {
    return static_cast<int>(All<T>().size());
  }
  void Clear() { entries.clear(); }

  // The delivered record itself (Last is the record being delivered while its listeners run).
  template <class T>
  static void Hear(const T&);

 private:
  static inline AdLog* active = nullptr;
};

// Placeholder values of a test key asset.
inline constexpr const char* SdkKey = "test-sdk-key-0123456789";
inline constexpr const char* InterstitialUnit = "test-interstitial-unit";
inline constexpr const char* RewardedUnit = "test-rewarded-unit";

// Registers a key asset whose Android advert units are these (the iOS ones are other texts).
std::shared_ptr<KeyManager> RegisterKeys(const std::string& sdkKey = SdkKey,
                                         const std::string& interstitialUnit = InterstitialUnit,
                                         const std::string& rewardedUnit = RewardedUnit);

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void SetFakeAds(bool on);
  static void SetSavedLevelIndex(int index);

  // A scene with the SDK's system and tweens (and with the UI's input and event systems); `build`
  // composes it (and composes it again on reload).
  void MakeScene(std::function<void(Engine::Scene&)> build, bool withUi = false);
  // The adverts' composition on its own, over the test SDK and the test keys.
  void MakeAdsScene();
  // Presses and releases the pointer on the centre of a UI element (two frames).
  void TapOn(const Engine::GameObject& element);
  // A scene holding one advert adapter on the test SDK, using the Android units.
  MediationAds& MakeAdapterScene(const std::function<void(MediationAds&)>& edit = {});
  MediationAds* Adapter() const;

  void Frames(int count) { clock.Frames(*scene, count); }
  void Seconds(float seconds) { clock.Seconds(*scene, seconds); }
  bool RunUntil(const std::function<bool()>& done, float maxSeconds);

  // The one AdFinished delivered so far (a failure when there are none or several).
  std::shared_ptr<const AdFinished> OnlyAnswer() const;

  Engine::TestClock clock{0.02f};
  std::shared_ptr<DesktopMediationSdk> sdk;
  std::vector<std::string> sdkLog;
  std::unique_ptr<Engine::Scene> scene;
  std::unique_ptr<AdLog> log;
};

}  // namespace AdsTesting
