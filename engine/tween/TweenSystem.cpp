#include "engine/tween/TweenSystem.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace Engine {

TweenSystem& TweenSystem::Of(Scene& scene) {
  if (auto* existing = scene.GetSystem<TweenSystem>()) return *existing;
  return scene.AddSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Current() {
  Scene* scene = Scene::Active();
  return scene ? &Of(*scene) : nullptr;
}

void TweenSystem::Add(TweenPtr tween) {
  if (tween) tweens_.push_back(std::move(tween));
}

void TweenSystem::AfterLateUpdate(Scene&) {
  const float scaled = Time::DeltaTime();
  const float unscaled = Time::UnscaledDeltaTime();
  // By index over the tweens present now: callbacks may add more, which wait for the next frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    const TweenPtr tween = tweens_[i];
    if (tween->IsActive() && !tween->IsNested()) tween->Advance(tween->IsUnscaled() ? unscaled : scaled);
  }
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); }),
      tweens_.end());
}

std::vector<TweenPtr> TweenSystem::Live(const void* id) const {
  std::vector<TweenPtr> out;
  for (const auto& t : tweens_)
    if (t->IsActive() && !t->IsNested() && t->Id() == id && !t->LinkExpired()) out.push_back(t);
  return out;
}

int TweenSystem::Kill(const void* id, bool complete) {
  const auto found = Live(id);
  for (const auto& t : found) t->Kill(complete);
  return static_cast<int>(found.size());
}

int TweenSystem::Complete(const void* id, bool withCallbacks) {
  const auto found = Live(id);
  for (const auto& t : found) t->Complete(withCallbacks);
  return static_cast<int>(found.size());
}

bool TweenSystem::IsTweening(const void* id) const { return !Live(id).empty(); }

void TweenSystem::KillAll(bool complete) {
  const auto all = tweens_;
  for (const auto& t : all)
    if (!t->IsNested()) t->Kill(complete);
}

size_t TweenSystem::ActiveCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) {
    return t->IsActive() && !t->IsNested() && !t->LinkExpired();
  }));
}

void TweenSystem::OnSceneCleared(Scene&) {
  for (const auto& t : tweens_) t->KillQuietly();
  tweens_.clear();
}

}  // namespace Engine
