#pragma once
#include <stdexcept>

#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"

// Base of a scene component of which the loaded scene holds exactly one, reached through Instance:
//   class Game : public SceneSingleton<Game> { ... };   Game::Instance()->...
// The component is found lazily and cached; once it is destroyed (a scene reload) the next access
// searches again. Finding none caches nothing, finding two or more is an invalid operation.
template <class T>
class SceneSingleton : public Engine::Component {
 public:
  // The active component of class T (or derived) in the loaded scene, or null.
  // Throws std::logic_error while the scene holds more than one.
  static T* Instance() {
    if (T* cached = instance.Get(); cached && cached->IsAlive()) return cached;
    instance.Reset(nullptr);
    Engine::Scene* scene = Engine::Scene::Active();
    if (!scene) return nullptr;
    const auto found = scene->template FindObjectsOfType<T>();
    if (found.size() > 1) throw std::logic_error("");
    if (found.empty()) return nullptr;
    instance.Reset(found.front());
    return found.front();
  }

 protected:
  SceneSingleton() = default;

 private:
  static inline Engine::Ref<T> instance;
};
