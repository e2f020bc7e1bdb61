#include "engine/core/Routine.hpp"

#include "engine/core/Time.hpp"

namespace Engine::Internal {

void WaitAwaiter::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = kind;
  p.condition = condition;
  switch (kind) {
    case Routine::WaitKind::Seconds: p.until = Time::SinceStart() + amount; break;
    case Routine::WaitKind::RealSeconds: p.until = Time::UnscaledSinceStart() + amount; break;
    case Routine::WaitKind::NextFrame: p.until = static_cast<double>(Time::FrameCount()); break;
    case Routine::WaitKind::FixedStep: p.until = static_cast<double>(Time::FixedStepCount()); break;
    default: p.until = 0.0; break;
  }
}

}  // namespace Engine::Internal
