#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

// A timed routine: a coroutine that waits for game time, real time, physics steps or frames.
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);
//     co_await WaitForFixedUpdate();
//     co_await OtherRoutine();   // runs the inner routine to its end first
//   }
//   component.StartRoutine(Blink());
//
// A started routine runs at once up to its first wait, then the scene resumes it when its wait is over.
class Routine {
 public:
  enum class WaitKind { None, NextFrame, Seconds, RealSeconds, FixedStep, Until };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> condition;
    std::coroutine_handle<promise_type> child;  // inner routine being awaited
    std::coroutine_handle<> parent;             // who awaits this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto parent = h.promise().parent;
        return parent ? parent : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it to its end before the awaiting routine goes on.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
    awaiting.promise().wait = WaitKind::None;
    awaiting.promise().child = handle_;
    handle_.promise().parent = awaiting;
    return handle_;
  }
  void await_resume() {
    if (handle_) {
      if (handle_.promise().parent) {
        // the awaiting routine is running again: it is no longer waiting for the inner one
        std::coroutine_handle<promise_type>::from_address(handle_.promise().parent.address()).promise().child = {};
      }
      if (auto error = handle_.promise().error) std::rethrow_exception(error);
    }
  }

 private:
  void Destroy() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }
  Handle handle_;
};

namespace Internal {
struct WaitAwaiter {
  Routine::WaitKind kind;
  double amount;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
}  // namespace Internal

// Waits this many seconds of scaled game time.
inline Internal::WaitAwaiter WaitForSeconds(float seconds) { return {Routine::WaitKind::Seconds, seconds, {}}; }
// Waits this many seconds of real time, whatever the time scale.
inline Internal::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return {Routine::WaitKind::RealSeconds, seconds, {}};
}
// Resumes right after the next physics step.
inline Internal::WaitAwaiter WaitForFixedUpdate() { return {Routine::WaitKind::FixedStep, 0.0, {}}; }
// Resumes in the next frame's routine phase.
inline Internal::WaitAwaiter WaitForNextFrame() { return {Routine::WaitKind::NextFrame, 0.0, {}}; }
// Resumes in the first frame's routine phase in which the condition holds.
inline Internal::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {Routine::WaitKind::Until, 0.0, std::move(condition)};
}

}  // namespace Engine
