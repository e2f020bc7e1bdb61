#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  gameObject_->RefreshEnabledHooks();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

void Component::StartRoutine(Routine routine) { scene().StartRoutine(*this, std::move(routine)); }
void Component::StopAllRoutines() { scene().StopRoutines(*this); }
void Component::InvokeAfter(float seconds, std::function<void()> fn) {
  scene().InvokeAfter(*this, seconds, std::move(fn));
}
void Component::CancelInvokes() { scene().CancelInvokes(*this); }

}  // namespace Engine
