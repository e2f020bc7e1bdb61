#include "engine/platform/haptics/Haptics.hpp"

#include <numeric>

#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace Engine::Haptics {

namespace {

// Short taps for selections and impacts, growing with the weight of the impact; notifications
// are a few pulses, the failure the longest.
const std::vector<int> Patterns[] = {
    {10},                  // Selection
    {20, 60, 30},          // Success
    {30, 80, 30},          // Warning
    {40, 60, 40, 60, 60},  // Failure
    {12},                  // LightImpact
    {20},                  // MediumImpact
    {35},                  // HeavyImpact
    {},                    // None
};
const std::vector<int> NoPattern;

bool Known(HapticType type) {
  const auto value = static_cast<std::int32_t>(type);
  return value >= 0 && value <= static_cast<std::int32_t>(HapticType::None);
}

}  // namespace

std::string_view NameOf(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
    case HapticType::None: return "None";
  }
  return {};
}

const std::vector<int>& PatternOf(HapticType type) {
  return Known(type) ? Patterns[static_cast<std::size_t>(type)] : NoPattern;
}

void RecordingHaptics::PlayHaptic(HapticType type, bool) {
  const std::vector<int>& pattern = PatternOf(type);
  if (pattern.empty()) return;
  played_.push_back(Played{type, pattern, Time::UnscaledSinceStart()});
  Log::Debug("haptics", "{} {}ms at {:.2f} s", NameOf(type), std::accumulate(pattern.begin(), pattern.end(), 0),
             Time::UnscaledSinceStart());
}

#if defined(__EMSCRIPTEN__)
// clang-format off
EM_JS(void, VibratePattern, (const int* pattern, int count), {
  if (!navigator.vibrate) return;
  var steps = [];
  for (var i = 0; i < count; ++i) steps.push(HEAP32[(pattern >> 2) + i]);
  try { navigator.vibrate(steps); } catch (e) {}
});
// clang-format on
#endif

void BrowserHaptics::PlayHaptic(HapticType type, bool) {
  const std::vector<int>& pattern = PatternOf(type);
  if (pattern.empty()) return;
  ++requests_;
#if defined(__EMSCRIPTEN__)
  VibratePattern(pattern.data(), static_cast<int>(pattern.size()));
#endif
}

}  // namespace Engine::Haptics
