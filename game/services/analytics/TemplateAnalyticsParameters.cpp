#include "game/services/analytics/TemplateAnalyticsParameters.hpp"

#include <cmath>
#include <cstdio>

#include "game/framework/events/AnalyticsRecords.hpp"
#include "game/framework/save/CollectionSavable.hpp"
#include "game/framework/save/GameState.hpp"

std::string TemplateAnalyticsParameters::FormatUnlockProgress(int unlocked, int total) {
  const float share = total > 0 ? static_cast<float>(unlocked) / static_cast<float>(total) : 0.0f;
  // Whole hundredths printed as digits: the separator is a point on every device, whatever its
  // locale. A share is at most 1, so no group separator ever shows.
  const long hundredths = std::lround(static_cast<double>(share) * 100.0);
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%02ld", hundredths / 100, hundredths % 100);
  return text;
}

namespace {
std::string ProgressOf(const std::vector<std::string>& unlocks) {
  const auto collection = GameState::Default().Get<CollectionSavable>();
  int unlocked = 0;
  for (const std::string& id : unlocks)
    if (collection->IsUnlocked(id)) ++unlocked;
  return TemplateAnalyticsParameters::FormatUnlockProgress(unlocked, static_cast<int>(unlocks.size()));
}
}  // namespace

std::string TemplateAnalyticsParameters::UnlockProgress() const { return ProgressOf(unlocks); }

void TemplateAnalyticsParameters::Start() {
  AnalyticsParameterRegistered("Currency", [] {
    return std::to_string(GameState::Default().Get<CurrencySavable>()->Value());
  }).Invoke();
  AnalyticsParameterRegistered("LevelIndex", [] {
    return std::to_string(GameState::Default().Get<LevelIndexSavable>()->Value());
  }).Invoke();
  if (hasCollection)
    AnalyticsParameterRegistered("UnlockProgress", [ids = unlocks] { return ProgressOf(ids); }).Invoke();
}
