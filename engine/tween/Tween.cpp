#include "engine/tween/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace Engine {

namespace {
// Frame times summed in floating point land a hair short of round durations (54 × 1/60 s vs 0.9 s).
constexpr double EndTolerance = 1e-5;

struct BusyGuard {
  int& depth;
  explicit BusyGuard(int& d) : depth(d) { ++depth; }
  ~BusyGuard() { --depth; }
};
}  // namespace

Tween& Tween::SetEase(Ease ease, float overshoot) {
  ease_ = ease;
  overshoot_ = overshoot;
  curve_ = nullptr;
  return *this;
}
Tween& Tween::SetEase(EaseCurve curve) {
  curve_ = std::move(curve);
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  delayLeft_ = delay_;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  unscaled_ = unscaledTime;
  return *this;
}
Tween& Tween::SetId(const void* id) {
  id_ = id;
  return *this;
}
Tween& Tween::SetLink(const Component& owner) {
  link_ = owner.LifeToken();
  return *this;
}
Tween& Tween::SetLink(const GameObject& owner) {
  link_ = owner.LifeToken();
  return *this;
}
Tween& Tween::OnStart(Callback fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
  onStepComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(Callback fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(Callback fn) {
  onKill_ = std::move(fn);
  return *this;
}

double Tween::FullDuration() const {
  if (duration_ <= 0.0f) return 0.0;
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration_) * loops_;
}

float Tween::Duration(bool includeLoops) const { return includeLoops ? static_cast<float>(FullDuration()) : duration_; }

float Tween::EasedProgress(float position) const {
  if (duration_ <= 0.0f) return 1.0f;
  const float t = std::clamp(position / duration_, 0.0f, 1.0f);
  return curve_ ? curve_(t) : EaseValue(ease_, t, overshoot_);
}

bool Tween::LinkExpired() const { return link_ && link_->expired(); }

void Tween::RenderAt(float position, bool runCallbacks) {
  const float from = freshLoop_ ? -1.0f : position_;
  freshLoop_ = false;
  position_ = position;
  Render(from, position, runCallbacks);
}

void Tween::Goto(double t, bool runCallbacks) {
  if (!active_) return;
  if (LinkExpired()) {
    KillQuietly();
    return;
  }
  const double full = FullDuration();
  t = std::clamp(t, 0.0, full);
  BusyGuard guard(busy_);
  if (!started_) {
    started_ = true;
    Startup();
    if (runCallbacks && onStart_) onStart_();
    if (!active_) return;
  }

  int loop = 0;
  double local = 0.0;
  if (duration_ > 0.0f) {
    loop = static_cast<int>(std::floor(t / duration_));
    local = t - static_cast<double>(loop) * duration_;
    if (loops_ > 0 && loop >= loops_) {
      loop = loops_ - 1;
      local = duration_;
    }
  }
  const bool yoyo = loopType_ == LoopType::Yoyo;
  auto backwardsIn = [&](int l) { return yoyo && (l % 2) == 1; };

  while (loop_ < loop) {  // finish every loop this step passes
    RenderAt(backwardsIn(loop_) ? 0.0f : duration_, runCallbacks);
    if (!active_) return;
    if (runCallbacks && onStepComplete_) onStepComplete_();
    if (!active_) return;
    ++loop_;
    if (!yoyo) {
      Rewind();
      freshLoop_ = true;
      position_ = 0.0f;
    }
  }
  if (loop < loop_) loop_ = loop;  // moved back (a sequence rewinding its children)

  const bool movedBack = t < elapsed_;
  elapsed_ = t;
  const float position = static_cast<float>(backwardsIn(loop_) ? duration_ - local : local);
  RenderAt(position, runCallbacks);
  if (!active_) return;
  if (movedBack && t <= 0.0) freshLoop_ = true;
  if (runCallbacks && onUpdate_) onUpdate_();
  if (!active_) return;

  if (t >= full) {
    if (!complete_) {
      complete_ = true;
      if (runCallbacks && onStepComplete_) onStepComplete_();
      if (!active_) return;
      if (runCallbacks && onComplete_) onComplete_();
    }
  } else {
    complete_ = false;
  }
}

void Tween::EndAtTopLevel(bool runOnKill) {
  if (!active_) return;
  active_ = false;
  if (runOnKill && onKill_) onKill_();
}

void Tween::Advance(float dt) {
  if (!active_ || paused_ || nested_) return;
  const auto self = shared_from_this();  // callbacks may drop the last outside handle
  if (LinkExpired()) {
    KillQuietly();
    return;
  }
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > EndTolerance) return;
    dt = -delayLeft_;
    delayLeft_ = 0.0f;
  }
  const double full = FullDuration();
  double t = elapsed_ + static_cast<double>(std::max(0.0f, dt));
  if (t >= full - EndTolerance) t = full;
  Goto(t, true);
  if (active_ && complete_) EndAtTopLevel(true);
}

void Tween::Complete(bool withCallbacks) {
  if (!active_ || busy_ > 0) return;
  const auto self = shared_from_this();
  if (LinkExpired()) {
    KillQuietly();
    return;
  }
  delayLeft_ = 0.0f;
  if (std::isinf(FullDuration())) {
    // Endless: finish the loop it is in.
    BusyGuard guard(busy_);
    if (!started_) {
      started_ = true;
      Startup();
    }
    RenderAt(loopType_ == LoopType::Yoyo && (loop_ % 2) == 1 ? 0.0f : duration_, withCallbacks);
    if (!active_) return;
    complete_ = true;
    if (withCallbacks && onComplete_) onComplete_();
  } else {
    Goto(FullDuration(), withCallbacks);
  }
  if (!nested_) EndAtTopLevel(true);
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  const auto self = shared_from_this();
  if (complete && busy_ == 0) Complete(true);
  if (!active_) return;
  active_ = false;
  if (onKill_) onKill_();
}

}  // namespace Engine
