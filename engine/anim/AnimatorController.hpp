#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.hpp"

namespace Engine {

enum class ConditionMode {
  Equals,  // integer parameter == threshold
  NotEqual,
  Greater,
  Less,
  Trigger,  // the trigger is set (and is consumed when the transition fires)
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::Equals;
  int threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // Only once the source state has played this fraction of its clip (1 = its end).
  std::optional<float> exitTime;
  // An any-state transition into the state already playing restarts it only when this is set.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // may be empty: a state with no motion
  float speed = 1.0f;
};

// The states of an animator and how it moves between them; shared by every animator using it.
struct AnimatorController {
  std::vector<AnimatorState> states;
  std::string defaultState;                     // empty: the first state
  std::vector<AnimatorTransition> transitions;  // tried in this order; any-state ones first
  std::map<std::string, int> integers;          // initial integer parameters (others start at 0)

  const AnimatorState* FindState(const std::string& name) const {
    for (const auto& s : states)
      if (s.name == name) return &s;
    return nullptr;
  }
};

}  // namespace Engine
