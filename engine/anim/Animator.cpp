#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace Engine {

int Animator::GetInteger(const std::string& name) const {
  if (auto it = integers_.find(name); it != integers_.end()) return it->second;
  if (controller)
    if (auto it = controller->integers.find(name); it != controller->integers.end()) return it->second;
  return 0;
}

float Animator::NormalizedTime() const { return NormalizedTimeIn(controller ? controller->FindState(state_) : nullptr); }

float Animator::NormalizedTimeIn(const AnimatorState* st) const {
  if (!st || !st->clip || st->clip->duration <= 0.0f) return static_cast<float>(passes_) + 1.0f;
  return static_cast<float>(passes_) + time_ / st->clip->duration;
}

void Animator::LateUpdate() { Step(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::Enter(const std::string& state, float atTime) {
  state_ = state;
  time_ = std::max(0.0f, atTime);
  passes_ = 0;
  fresh_ = true;
  ++generation_;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  const AnimatorState* st = controller ? controller->FindState(state) : nullptr;
  if (!st) return;
  const float duration = st->clip ? st->clip->duration : 0.0f;
  Enter(state, normalizedTime * duration);
}

bool Animator::Holds(const AnimatorCondition& c, LastInteger& last) const {
  if (c.mode == ConditionMode::Trigger) return IsTriggerSet(c.parameter);
  // Transitions often test one parameter each (one per state it chooses): its value is looked up
  // once per choice, as nothing changes the parameters while a transition is chosen.
  if (!last.name || *last.name != c.parameter) {
    last.name = &c.parameter;
    last.value = GetInteger(c.parameter);
  }
  const int v = last.value;
  switch (c.mode) {
    case ConditionMode::Equals: return v == c.threshold;
    case ConditionMode::NotEqual: return v != c.threshold;
    case ConditionMode::Greater: return v > c.threshold;
    case ConditionMode::Less: return v < c.threshold;
    case ConditionMode::Trigger: break;
  }
  return false;
}

const AnimatorTransition* Animator::ChooseTransition(const AnimatorState* current) const {
  LastInteger last;
  auto ready = [&](const AnimatorTransition& t) {
    if (t.exitTime && NormalizedTimeIn(current) < *t.exitTime) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c, last); });
  };
  for (const auto& t : controller->transitions)
    if (t.from.empty() && (t.to != state_ || t.canTransitionToSelf) && ready(t)) return &t;
  for (const auto& t : controller->transitions)
    if (!t.from.empty() && t.from == state_ && ready(t)) return &t;
  return nullptr;
}

void Animator::Step(float dt) {
  if (!controller) return;
  // The state playing is looked up once each time it changes: nothing below runs game code before
  // the clip is sampled. Advance reads the state only up to then and holds the clip itself, so a
  // sample or an event may swap the controller.
  const AnimatorState* st = state_.empty() ? nullptr : controller->FindState(state_);
  if (!st) {
    const std::string initial = !controller->defaultState.empty() ? controller->defaultState
                                : controller->states.empty()      ? std::string()
                                                                  : controller->states.front().name;
    if (initial.empty()) return;
    Enter(initial, 0.0f);
    st = controller->FindState(state_);
  }
  if (const AnimatorTransition* t = ChooseTransition(st)) {
    for (const auto& c : t->conditions)
      if (c.mode == ConditionMode::Trigger) triggers_.erase(c.parameter);
    Enter(t->to, 0.0f);
    st = controller->FindState(state_);
  }
  Advance(dt, st);
}

bool Animator::FireEvents(const AnimationClip& clip, float from, float to, unsigned generation) {
  std::vector<const AnimationEvent*> due;
  for (const auto& e : clip.events)
    if (e.callback && e.time > from && e.time <= to) due.push_back(&e);
  std::stable_sort(due.begin(), due.end(), [](const auto* a, const auto* b) { return a->time < b->time; });
  for (const AnimationEvent* e : due) {
    e->callback(gameObject());
    if (generation != generation_) return false;  // the event moved the animator elsewhere
  }
  return true;
}

void Animator::Advance(float dt, const AnimatorState* st) {
  if (!st) return;
  const AnimationClipPtr clip = st->clip;
  const unsigned generation = generation_;
  float from = fresh_ ? -1.0f : time_;
  fresh_ = false;
  if (!clip) return;
  const float step = std::max(0.0f, dt * speed * st->speed);

  if (clip->duration <= 0.0f) {
    time_ = 0.0f;
    if (clip->sample) clip->sample(gameObject(), 0.0f);
    if (from < 0.0f) FireEvents(*clip, from, 0.0f, generation);
    return;
  }
  float t = time_ + step;
  if (!clip->loop) {
    t = std::min(t, clip->duration);
    time_ = t;
    if (t >= clip->duration) passes_ = 1;
    if (clip->sample) clip->sample(gameObject(), t);
    FireEvents(*clip, from, t, generation);
    return;
  }
  // Looping: finish every pass this step runs through, then play into the last one. The first span
  // starts at `from`, every later one at the start of a pass.
  const float duration = clip->duration;
  int wraps = 0;
  while (t >= duration) {
    t -= duration;
    ++passes_;
    ++wraps;
  }
  time_ = t;
  if (clip->sample) clip->sample(gameObject(), t);
  for (int i = 0; i < wraps; ++i)
    if (!FireEvents(*clip, i == 0 ? from : -1.0f, duration, generation)) return;
  FireEvents(*clip, wraps == 0 ? from : -1.0f, t, generation);
}

}  // namespace Engine
