#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"

namespace Engine {

// Plays an AnimatorController on its object: integer parameters and triggers choose the state, the
// state's clip sets the pose and fires its events. It steps after the frame's Update hooks, routines and
// delayed calls (in LateUpdate), so a parameter set during the frame takes effect in that frame.
//
// Per step: the first transition whose conditions hold fires (any-state transitions first), consuming
// the triggers it tested; then the current state's clip advances by the step's time.
// A trigger stays set until a transition consumes it or ResetTrigger clears it.
class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  bool unscaledTime = false;  // true: ignores Time's scale
  float speed = 1.0f;

  void SetInteger(const std::string& name, int value) { integers_[name] = value; }
  int GetInteger(const std::string& name) const;
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

  // Jumps to a state (no transition), at a fraction of its clip.
  void Play(const std::string& state, float normalizedTime = 0.0f);
  const std::string& CurrentState() const { return state_; }
  bool IsInState(const std::string& name) const { return state_ == name; }
  float StateTime() const { return time_; }  // seconds into the current pass
  float NormalizedTime() const;              // passes played, fraction included

  // Advances by dt seconds of the animator's own time.
  void Step(float dt);

  void LateUpdate() override;

 private:
  // The integer parameter a condition last read while a transition is chosen.
  struct LastInteger {
    const std::string* name = nullptr;
    int value = 0;
  };
  bool Holds(const AnimatorCondition& c, LastInteger& last) const;
  float NormalizedTimeIn(const AnimatorState* current) const;  // NormalizedTime, the state looked up
  const AnimatorTransition* ChooseTransition(const AnimatorState* current) const;
  void Enter(const std::string& state, float atTime);
  void Advance(float dt, const AnimatorState* current);
  bool FireEvents(const AnimationClip& clip, float from, float to, unsigned generation);

  std::map<std::string, int> integers_;
  std::set<std::string> triggers_;
  std::string state_;
  float time_ = 0.0f;
  int passes_ = 0;
  bool fresh_ = true;        // the state has just been entered: moments at 0 count as reached
  unsigned generation_ = 0;  // changes with every state change, so events of a left state stop firing
};

}  // namespace Engine
