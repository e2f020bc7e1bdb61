#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"

// Turns the saved level index into a level definition and announces it (LevelSpawned) on its first
// frame and on every LevelTransitionStarted, after the previous level's items are gone; answers the
// player's LevelStartRequested with LevelStarted. It never places items nor decides win or loss.
//
// Indices past the end of the list are played with definitions drawn at random, never one of the
// first RandomExemptLevels and never one of the last RecentPicksAvoided picks (LevelValidation.hpp);
// a fresh pick is made each time, also when the same index is replayed.
class LevelsManager : public Engine::Component {
 public:
  // Set by the scene composition before the manager wakes.
  // When set, every level is this one, whatever the index.
  std::shared_ptr<CustomLevel> testLevel;
  // The ordered level list; index 0 is the first level.
  std::vector<std::shared_ptr<CustomLevel>> customLevels;

  // The definition for a 0-based level index. Throws std::logic_error when there is no definition at
  // all (no test level, empty list): the loader never lets such level data through.
  CustomLevel& GetCustomLevel(int levelIndex);

  // One random pick from the list, recorded in the recent picks. With a list shorter than
  // MinimumLevelCount the rule cannot always hold; the pick then still never loops: it avoids as
  // many of the most recent picks as the candidates allow, and a list of RandomExemptLevels or fewer
  // draws from the whole list.
  int GetRandomLevel();

  // The most recent random picks, oldest first, at most RecentPicksAvoided; kept for this run only.
  const std::deque<int>& PlayedLevels() const { return playedLevels; }

  void OnLevelTransitionStarted(const LevelTransitionStarted& record);
  void OnLevelStartRequested(const LevelStartRequested& record);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Spawn();

  std::deque<int> playedLevels;
};
