#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class CustomLevel;

// What makes a level definition unplayable, found before the level is ever spawned.
struct LevelProblem {
  std::string entry;    // the field, as named on disk: "maximumStartItem", "StartItemsFloors[1]"
  std::string problem;  // what is wrong with it
};

// Target items one level may ask for. A top-kind target takes hundreds of launches, so a count beyond
// this is a slip of the keyboard, not a level anyone could finish.
inline constexpr int MaximumItemsToWin = 99;

// The first problem of the definition, or nothing when it can be played: a kind, type or layout
// outside its enumeration; a shot budget other than -1 or at least 1; fewer than 1 or more than
// MaximumItemsToWin target items; a
// target no merge can make (Cookie); an inverted next-item range; a range whose every kind is
// excluded (no next item could be drawn); a layer with more entries than its layout has positions.
std::optional<LevelProblem> FindLevelProblem(const CustomLevel& level);
// Every problem of the definition, in the order above (the same first one).
std::vector<LevelProblem> FindLevelProblems(const CustomLevel& level);

// Levels past the end of the list are drawn from all but the first RandomExemptLevels, never
// repeating one of the last RecentPicksAvoided picks; that takes at least MinimumLevelCount.
inline constexpr int RandomExemptLevels = 5;
inline constexpr int RecentPicksAvoided = 5;
inline constexpr int MinimumLevelCount = RandomExemptLevels + RecentPicksAvoided + 1;

// A complaint about a level list of this length, or nothing when it is long enough.
std::optional<std::string> FindLevelListProblem(std::size_t count);
