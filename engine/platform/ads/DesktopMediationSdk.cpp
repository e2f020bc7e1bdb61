#include "engine/platform/ads/DesktopMediationSdk.hpp"

#include <cstdio>
#include <utility>

#include "engine/log/Log.hpp"

namespace Engine::Ads {

namespace {
constexpr float Epsilon = 1e-4f;

const char* NameOf(AdFormat format) { return format == AdFormat::Interstitial ? "interstitial" : "rewarded"; }
}  // namespace

DesktopMediationSdk::DesktopMediationSdk() = default;
DesktopMediationSdk::DesktopMediationSdk(Timings timings) : timings(timings) {}

void DesktopMediationSdk::ScriptLoads(AdFormat format, std::vector<LoadOutcome> outcomes) {
  auto& script = loadScript_[format];
  script.insert(script.end(), outcomes.begin(), outcomes.end());
}

void DesktopMediationSdk::ScriptShows(AdFormat format, std::vector<ShowOutcome> outcomes) {
  auto& script = showScript_[format];
  script.insert(script.end(), outcomes.begin(), outcomes.end());
}

DesktopMediationSdk::LoadOutcome DesktopMediationSdk::NextLoad(AdFormat format) {
  auto& script = loadScript_[format];
  if (script.empty()) return LoadOutcome::Loaded;
  const LoadOutcome next = script.front();
  script.pop_front();
  return next;
}

DesktopMediationSdk::ShowOutcome DesktopMediationSdk::NextShow(AdFormat format) {
  auto& script = showScript_[format];
  if (script.empty()) return ShowOutcome::Watched;
  const ShowOutcome next = script.front();
  script.pop_front();
  return next;
}

float DesktopMediationSdk::LengthOf(AdFormat format) const {
  return format == AdFormat::Interstitial ? timings.interstitialSeconds : timings.rewardedSeconds;
}

void DesktopMediationSdk::SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

void DesktopMediationSdk::Log(const std::string& line) const {
  if (log_)
    log_(line);
  else
    Log::Info("ads", "{}", line);
}

void DesktopMediationSdk::SetSdkKey(const std::string& sdkKey) {
  sdkKey_ = sdkKey;
  // The key itself stays out of the log, whatever it is.
  Log(sdkKey.empty() ? "SDK key cleared" : "SDK key set (" + std::to_string(sdkKey.size()) + " characters)");
}

void DesktopMediationSdk::InitializeSdk() {
  if (initialized_) {
    Later([this] { SdkInitialized.Raise(SdkConfiguration{}); });
    return;
  }
  if (initializing_) return;
  if (sdkKey_.empty()) {
    Log("no SDK key: not initialising");
    return;
  }
  initializing_ = true;
  initializeElapsed_ = 0.0f;
  Log("initialising");
}

void DesktopMediationSdk::Load(AdFormat format, const std::string& adUnitId) {
  if (!initialized_) {
    Later([this, format, adUnitId] { CallbacksOf(format).LoadFailed.Raise(adUnitId, NotInitializedError); });
    return;
  }
  Unit& unit = units_[{format, adUnitId}];
  if (unit.loading || unit.ready) return;
  unit.loading = true;
  unit.loadElapsed = 0.0f;
}

bool DesktopMediationSdk::IsReady(AdFormat format, const std::string& adUnitId) const {
  const auto it = units_.find({format, adUnitId});
  return initialized_ && it != units_.end() && it->second.ready;
}

void DesktopMediationSdk::LaterDisplayFailed(AdFormat format, const std::string& adUnitId, int errorCode) {
  Log(std::string(NameOf(format)) + " advert could not be shown (error " + std::to_string(errorCode) + ")");
  Later([this, format, adUnitId, errorCode] { CallbacksOf(format).DisplayFailed.Raise(adUnitId, errorCode); });
}

void DesktopMediationSdk::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
  if (!initialized_) return LaterDisplayFailed(format, adUnitId, NotInitializedError);
  if (showing_) return LaterDisplayFailed(format, adUnitId, AlreadyShowingError);
  Unit& unit = units_[{format, adUnitId}];
  if (!unit.ready) return LaterDisplayFailed(format, adUnitId, NotReadyError);
  unit.ready = false;  // a loaded advert is shown once
  const ShowOutcome outcome = NextShow(format);
  if (outcome == ShowOutcome::DisplayFailed) return LaterDisplayFailed(format, adUnitId, DisplayError);

  const float length = LengthOf(format);
  showing_ = ShownAdvert{format, adUnitId, placement, length, 0.0f};
  closesAfter_ = outcome == ShowOutcome::ClosedEarly ? length * 0.5f : length;
  Log("showing a " + std::string(NameOf(format)) + " advert for \"" + placement + "\"");
  Later([this, format, adUnitId] { CallbacksOf(format).Displayed.Raise(adUnitId); });
}

void DesktopMediationSdk::CloseAdvert() {
  if (showing_) closesAfter_ = showing_->elapsed;
}

void DesktopMediationSdk::ShowMediationDebugger() {
  Log(std::string("mediation debugger: SDK ") +
      (initialized_    ? "initialised"
       : initializing_ ? "initialising"
                       : "not initialised") +
      (showing_ ? ", an advert is on screen" : ""));
  for (const auto& [key, unit] : units_)
    Log(std::string("  ") + NameOf(key.first) + " unit: " +
        (unit.ready     ? "loaded"
         : unit.loading ? "loading"
                        : "idle"));
}

void DesktopMediationSdk::Update(float realSeconds) {
  if (initializing_) {
    initializeElapsed_ += realSeconds;
    if (initializeElapsed_ + Epsilon >= timings.initializeSeconds) {
      initializing_ = false;
      initialized_ = true;
      Log("initialised");
      Later([this] { SdkInitialized.Raise(SdkConfiguration{}); });
    }
  }
  for (auto& [key, unit] : units_) {
    if (!unit.loading) continue;
    unit.loadElapsed += realSeconds;
    if (unit.loadElapsed + Epsilon < timings.loadSeconds) continue;
    unit.loading = false;
    const AdFormat format = key.first;
    if (NextLoad(format) == LoadOutcome::Loaded) {
      unit.ready = true;
    } else {
      const std::string adUnitId = key.second;
      Later([this, format, adUnitId] { CallbacksOf(format).LoadFailed.Raise(adUnitId, NoFillError); });
    }
  }
  if (showing_) {
    showing_->elapsed += realSeconds;
    if (showing_->elapsed + Epsilon >= closesAfter_) {
      const ShownAdvert ended = *std::exchange(showing_, std::nullopt);
      const bool toTheEnd = closesAfter_ + Epsilon >= ended.duration;
      Log(std::string(NameOf(ended.format)) + " advert " + (toTheEnd ? "watched" : "closed early"));
      if (ended.format == AdFormat::Rewarded && toTheEnd)
        Later([this, id = ended.adUnitId] { RewardedReceivedReward.Raise(id, RewardLabel, RewardAmount); });
      Later([this, format = ended.format, id = ended.adUnitId] { CallbacksOf(format).Hidden.Raise(id); });
    }
  }
  // Callbacks may ask for more (a new load, a show); what they ask for is answered next time.
  auto raising = std::exchange(due_, {});
  for (auto& raise : raising) raise();
}

}  // namespace Engine::Ads
