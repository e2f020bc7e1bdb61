#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/SceneSystem.hpp"
#include "engine/tween/Tween.hpp"

namespace Engine {

class Scene;

// Plays every top-level tween of a scene once per frame, after the LateUpdate hooks, by the scene's
// scaled or unscaled frame time (Time). Tweens made during this step first move at the next one.
class TweenSystem : public SceneSystem {
 public:
  // This scene's system, added on first use.
  static TweenSystem& Of(Scene& scene);
  // The active scene's system (added on first use), or null when no scene exists.
  static TweenSystem* Current();

  void Add(TweenPtr tween);

  // Every live top-level tween with this id; return how many were reached.
  int Kill(const void* id, bool complete = false);
  int Complete(const void* id, bool withCallbacks = true);
  bool IsTweening(const void* id) const;
  void KillAll(bool complete = false);
  size_t ActiveCount() const;

  void AfterLateUpdate(Scene&) override;
  // A reload freed every object the tweens pointed into: drop them without callbacks.
  void OnSceneCleared(Scene&) override;

 private:
  std::vector<TweenPtr> Live(const void* id) const;
  std::vector<TweenPtr> tweens_;
};

}  // namespace Engine
