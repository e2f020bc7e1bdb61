#pragma once

namespace Engine {

class Scene;
class GameObject;

// An engine service stepped by the scene at fixed points of the frame (input, physics, tweens,
// rendering). Systems are owned by the scene and live as long as it does, across reloads.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void BeginFrame(Scene&) {}                    // before any hook: poll input
  virtual void FixedStep(Scene&, float stepSeconds) {}  // one physics step, after FixedUpdate hooks
  virtual void AfterLateUpdate(Scene&) {}               // after LateUpdate hooks: tweens
  virtual void Render(Scene&) {}
  virtual void OnObjectDestroying(GameObject&) {}  // just before an object is freed
  virtual void OnSceneCleared(Scene&) {}           // a reload destroyed every object
};

}  // namespace Engine
