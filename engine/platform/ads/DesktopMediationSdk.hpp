#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ads/MediationSdk.hpp"

namespace Engine::Ads {

// The advert SDK of desktop and browser builds, which have no advert network: initialising and
// loading take a moment, and "showing" an advert is a countdown in real time (the game draws it),
// after which the advert is reported watched and closed. The viewer may close it early, which
// earns no reward. Tests script how the next loads and shows end, and step it with Update.
//
// Nothing it logs names a key or an advert-unit id.
class DesktopMediationSdk final : public MediationSdk {
 public:
  struct Timings {
    float initializeSeconds = 0.5f;
    float loadSeconds = 1.0f;
    float interstitialSeconds = 3.0f;  // length of an advert
    float rewardedSeconds = 5.0f;
  };
  enum class LoadOutcome { Loaded, NoFill };
  enum class ShowOutcome {
    Watched,        // runs to its end (a rewarded advert then earns its reward)
    ClosedEarly,    // the viewer closes it halfway
    DisplayFailed,  // it never reaches the screen
  };
  // Error codes of the load-failed and display-failed callbacks.
  static constexpr int NoFillError = 204;
  static constexpr int NotInitializedError = -1;
  static constexpr int NotReadyError = -2;
  static constexpr int AlreadyShowingError = -3;
  static constexpr int DisplayError = -4;

  // Reward of a watched rewarded advert.
  static constexpr const char* RewardLabel = "Reward";
  static constexpr int RewardAmount = 1;

  // The advert on screen.
  struct ShownAdvert {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    float duration = 0.0f;
    float elapsed = 0.0f;
    float SecondsLeft() const { return duration > elapsed ? duration - elapsed : 0.0f; }
  };

  DesktopMediationSdk();
  explicit DesktopMediationSdk(Timings timings);

  Timings timings;

  // How the next loads / shows of a format end, in order; past the script every load succeeds and
  // every advert is watched to its end.
  void ScriptLoads(AdFormat format, std::vector<LoadOutcome> outcomes);
  void ScriptShows(AdFormat format, std::vector<ShowOutcome> outcomes);

  const std::optional<ShownAdvert>& Showing() const { return showing_; }
  // The viewer closes the advert on screen now; closing a rewarded advert before its end earns nothing.
  void CloseAdvert();

  // Where the log lines go; null writes them to standard error.
  void SetLog(std::function<void(const std::string&)> log);

  // What the SDK was told before initialising.
  bool HasSdkKey() const { return !sdkKey_.empty(); }
  bool HasUserConsent() const { return hasUserConsent_; }
  bool IsAgeRestrictedUser() const { return isAgeRestrictedUser_; }
  bool DoNotSell() const { return doNotSell_; }

  void SetSdkKey(const std::string& sdkKey) override;
  void SetHasUserConsent(bool hasConsent) override { hasUserConsent_ = hasConsent; }
  void SetIsAgeRestrictedUser(bool isAgeRestricted) override { isAgeRestrictedUser_ = isAgeRestricted; }
  void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
  void InitializeSdk() override;
  bool IsInitialized() const override { return initialized_; }
  void Load(AdFormat format, const std::string& adUnitId) override;
  bool IsReady(AdFormat format, const std::string& adUnitId) const override;
  void Show(AdFormat format, const std::string& adUnitId, const std::string& placement) override;
  void ShowMediationDebugger() override;
  void Update(float realSeconds) override;

 private:
  struct Unit {
    bool loading = false;
    bool ready = false;
    float loadElapsed = 0.0f;
  };
  using Key = std::pair<AdFormat, std::string>;

  void Log(const std::string& line) const;
  void Later(std::function<void()> raise) { due_.push_back(std::move(raise)); }
  void LaterDisplayFailed(AdFormat format, const std::string& adUnitId, int errorCode);
  LoadOutcome NextLoad(AdFormat format);
  ShowOutcome NextShow(AdFormat format);
  float LengthOf(AdFormat format) const;

  std::string sdkKey_;
  bool hasUserConsent_ = false;
  bool isAgeRestrictedUser_ = false;
  bool doNotSell_ = false;
  bool initializing_ = false;
  bool initialized_ = false;
  float initializeElapsed_ = 0.0f;
  std::map<Key, Unit> units_;
  std::optional<ShownAdvert> showing_;
  float closesAfter_ = 0.0f;  // of the advert on screen
  std::map<AdFormat, std::deque<LoadOutcome>> loadScript_;
  std::map<AdFormat, std::deque<ShowOutcome>> showScript_;
  std::vector<std::function<void()>> due_;  // callbacks for the next Update
  std::function<void(const std::string&)> log_;
};

}  // namespace Engine::Ads
