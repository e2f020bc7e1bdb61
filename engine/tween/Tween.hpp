#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/tween/Ease.hpp"

namespace Engine {

class Component;
class GameObject;
class Sequence;
class TweenSystem;

enum class LoopType {
  Restart,  // every loop runs from the start again
  Yoyo,     // every other loop runs backwards
};

// A timed change, driven once per frame by the scene's TweenSystem (or by the Sequence it was put in).
// Made by the factories in Tweens.hpp, held through std::shared_ptr; a handle stays valid after the
// tween ended, and Kill/Complete on an ended tween do nothing.
//
// Life: created → (delay) → started (start values read at the first update, not at creation) → playing
// → complete (OnComplete) → killed (OnKill) and dropped by the system. A tween whose linked object or
// component was destroyed stops at its next update without running any callback.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  using EaseCurve = std::function<float(float)>;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- settings: meant to be set before the first update -------------------------------------
  Tween& SetEase(Ease ease, float overshoot = DefaultOvershoot);
  Tween& SetEase(EaseCurve curve);  // any custom curve from [0, 1]
  Tween& SetDelay(float seconds);   // top-level: wait before starting; in a sequence: shifts its place
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops forever (not inside sequences)
  Tween& SetUpdate(bool unscaledTime);                            // true: ignores Time's scale (pauses, slow motion)
  Tween& SetId(const void* id);            // TweenSystem::Kill(id) reaches every tween with this id
  Tween& SetLink(const Component& owner);  // the tween stops safely once owner is freed
  Tween& SetLink(const GameObject& owner);
  Tween& OnStart(Callback fn);
  Tween& OnUpdate(Callback fn);        // after every step that rendered
  Tween& OnStepComplete(Callback fn);  // at the end of every loop
  Tween& OnComplete(Callback fn);
  Tween& OnKill(Callback fn);

  // ---- control ----------------------------------------------------------------------------------
  // Stops where it stands; with complete = true it first jumps to the end (callbacks included).
  void Kill(bool complete = false);
  // Jumps to the end (of the current loop for endless ones) and, at top level, ends the tween.
  // withCallbacks false runs none of the callbacks the jump passes (OnKill still runs).
  void Complete(bool withCallbacks = true);
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  // ---- state ------------------------------------------------------------------------------------
  bool IsActive() const { return active_; }  // not killed
  bool IsPlaying() const { return active_ && !paused_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool IsNested() const { return nested_; }
  bool IsUnscaled() const { return unscaled_; }
  const void* Id() const { return id_; }
  float Delay() const { return delay_; }
  // One loop, or all loops (infinity for endless ones).
  float Duration(bool includeLoops = true) const;
  // Seconds played, after the delay.
  float Elapsed() const { return static_cast<float>(elapsed_); }

  // Top-level step by the system: dt seconds of its own time (scaled or unscaled).
  void Advance(float dt);

 protected:
  Tween() = default;

  // First time the tween is rendered: read start values.
  virtual void Startup() {}
  // Show the state at position `to` within one loop (0 … duration). `from` is the previous position in
  // this loop, or a negative number when the loop has just begun (so moments at 0 count as crossed).
  virtual void Render(float from, float to, bool runCallbacks) = 0;
  // A Restart loop wrapped: put every effect back to its state at 0.
  virtual void Rewind() {}

  float EasedProgress(float position) const;  // eased fraction of one loop
  bool LinkExpired() const;
  // Moves to t seconds of play (loops included), running what is crossed. Sequences use it on children.
  void Goto(double t, bool runCallbacks);
  void KillQuietly() { active_ = false; }  // no callback: the owner is gone

  float duration_ = 0.0f;

 private:
  friend class Sequence;
  friend class TweenSystem;
  double FullDuration() const;
  void RenderAt(float position, bool runCallbacks);
  void EndAtTopLevel(bool runOnKill);

  Ease ease_ = Ease::Unset;
  float overshoot_ = DefaultOvershoot;
  EaseCurve curve_;
  float delay_ = 0.0f;
  float delayLeft_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  const void* id_ = nullptr;
  std::optional<std::weak_ptr<void>> link_;
  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

  bool active_ = true;
  bool paused_ = false;
  bool started_ = false;
  bool complete_ = false;
  bool nested_ = false;
  bool freshLoop_ = true;
  int busy_ = 0;  // inside Goto: a re-entrant Complete from a callback is ignored
  int loop_ = 0;
  float position_ = 0.0f;
  double elapsed_ = 0.0;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace Engine
