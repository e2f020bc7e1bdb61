#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Text.hpp"

struct LevelTransitionStarted;

// The level number label: the localised text of the label's composed text (a key whose "{0}" takes
// the number) with the saved level index + offset + 1. Refreshed when enabled and when a transition
// starts, by which time a finished level has already advanced the index.
class LevelIndexDisplay : public Engine::Component {
 public:
  int offset = 0;  // 0: the level to play next; 1: the one after it

  void Refresh();
  void OnLevelTransitionStarted(const LevelTransitionStarted& record);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::Text> text;  // found among the children on creation
  std::string key;                 // the label's text as composed
};
