#include "game/gameplay/levels/LevelValidation.hpp"

#include <algorithm>

#include "game/gameplay/levels/CustomLevel.hpp"
#include "game/gameplay/spawner/SpawnLayouts.hpp"

namespace {

template <class E>
bool IsKnown(E value) {
  return !ToString(value).empty();
}

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

std::string Indexed(const std::string& name, std::size_t index) { return name + "[" + std::to_string(index) + "]"; }

void FindUnknownValues(const CustomLevel& level, std::vector<LevelProblem>& found) {
  auto number = [](auto value) { return std::to_string(static_cast<int>(value)); };
  if (!IsKnown(level.gameType)) found.push_back({"gameType", "unknown game type " + number(level.gameType)});
  if (!IsKnown(level.spawnType)) found.push_back({"spawnType", "unknown spawn type " + number(level.spawnType)});
  if (!IsKnown(level.spawnTemplate))
    found.push_back({"spawnTemplate", "unknown layout " + number(level.spawnTemplate)});
  if (!IsKnown(level.itemToWin)) found.push_back({"itemToWin", "unknown item kind " + number(level.itemToWin)});
  if (!IsKnown(level.minimumStartItem))
    found.push_back({"minimumStartItem", "unknown item kind " + number(level.minimumStartItem)});
  if (!IsKnown(level.maximumStartItem))
    found.push_back({"maximumStartItem", "unknown item kind " + number(level.maximumStartItem)});
  for (std::size_t f = 0; f < level.StartItemsFloors.size(); ++f) {
    const auto& entries = level.StartItemsFloors[f].floor;
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i] && !IsKnown(*entries[i]))
        found.push_back({Indexed(Indexed("StartItemsFloors", f), i), "unknown item kind " + number(*entries[i])});
  }
  for (std::size_t i = 0; i < level.orderSpamItems.size(); ++i)
    if (!IsKnown(level.orderSpamItems[i]))
      found.push_back({Indexed("orderSpamItems", i), "unknown item kind " + number(level.orderSpamItems[i])});
  for (std::size_t i = 0; i < level.excludeFromSpawn.size(); ++i)
    if (!IsKnown(level.excludeFromSpawn[i]))
      found.push_back({Indexed("excludeFromSpawn", i), "unknown item kind " + number(level.excludeFromSpawn[i])});
}

}  // namespace

std::optional<LevelProblem> FindLevelProblem(const CustomLevel& level) {
  std::vector<LevelProblem> found = FindLevelProblems(level);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::vector<LevelProblem> FindLevelProblems(const CustomLevel& level) {
  std::vector<LevelProblem> found;
  FindUnknownValues(level, found);
  // The checks below compare names and positions, which mean nothing for values outside their lists.
  if (!found.empty()) return found;

  if (level.numberOfShots == 0 || level.numberOfShots < -1)
    found.push_back(
        {"numberOfShots", "must be -1 (unlimited) or at least 1, not " + std::to_string(level.numberOfShots)});
  // The count is checked for reaching exactly 0, so a level starting at 0 or below could never be won.
  if (level.numberItemsToWin < 1)
    found.push_back({"numberItemsToWin", "must be at least 1, not " + std::to_string(level.numberItemsToWin)});
  if (level.numberItemsToWin > MaximumItemsToWin)
    found.push_back({"numberItemsToWin", "must be at most " + std::to_string(MaximumItemsToWin) + ", not " +
                                             std::to_string(level.numberItemsToWin)});
  // Merges only ever make the kind above two others, so the lowest kind is never made.
  if (level.itemToWin == ItemType::Cookie)
    found.push_back({"itemToWin", "'Cookie' cannot be a target: no merge makes it"});
  if (level.minimumStartItem > level.maximumStartItem) {
    found.push_back({"minimumStartItem", Quoted(ToString(level.minimumStartItem)) + " is above maximumStartItem " +
                                             Quoted(ToString(level.maximumStartItem))});
  }

  // The range only widens during a level, so a kind drawable at the start stays drawable.
  bool anyDrawable = level.minimumStartItem > level.maximumStartItem;  // already reported
  for (int kind = static_cast<int>(level.minimumStartItem); kind <= static_cast<int>(level.maximumStartItem); ++kind) {
    const auto excluded = std::find(level.excludeFromSpawn.begin(), level.excludeFromSpawn.end(),
                                    static_cast<ItemType>(kind)) != level.excludeFromSpawn.end();
    anyDrawable = anyDrawable || !excluded;
  }
  if (!anyDrawable)
    found.push_back({"excludeFromSpawn", "excludes every kind from " + Quoted(ToString(level.minimumStartItem)) +
                                             " to " + Quoted(ToString(level.maximumStartItem)) +
                                             ", so no next item can be drawn"});

  const std::size_t positions = SpawnLayoutPositions(level.spawnTemplate).size();
  for (std::size_t f = 0; f < level.StartItemsFloors.size(); ++f) {
    const std::size_t entries = level.StartItemsFloors[f].floor.size();
    if (entries > positions)
      found.push_back({Indexed("StartItemsFloors", f), std::to_string(entries) + " entries, but layout " +
                                                           Quoted(ToString(level.spawnTemplate)) + " has only " +
                                                           std::to_string(positions) + " positions"});
  }
  return found;
}

std::optional<std::string> FindLevelListProblem(std::size_t count) {
  if (count >= static_cast<std::size_t>(MinimumLevelCount)) return std::nullopt;
  return std::to_string(count) + " level definitions, but at least " + std::to_string(MinimumLevelCount) +
         " are needed: levels past the end are drawn from all but the first " + std::to_string(RandomExemptLevels) +
         " and never repeat one of the last " + std::to_string(RecentPicksAvoided) + " picks";
}
