#include "game/scene/look/SceneLook.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/scene/look/EffectsLook.hpp"
#include "game/scene/look/TableLook.hpp"

namespace {
// By name, active or not (the aim marker waits inactive until an item is held).
Engine::GameObject* Named(const Engine::Scene& scene, const std::string& name) {
  for (const auto& object : scene.Objects())
    if (object && object->name == name && object->IsAlive()) return object.get();
  return nullptr;
}
}  // namespace

void DressScene(Engine::Scene& scene) {
  DressTable(scene);
  // A softer sun than the engine's default: at full strength plus the ambient fill the lit tops wash
  // out, and the yellow score pop-ups lose against the pale wood.
  if (Engine::GameObject* sun = Named(scene, "Light"))
    if (auto* light = sun->GetComponent<Engine::Light>()) {
      light->intensity = 0.8f;
      light->ambientColor = Engine::Color(0.38f, 0.38f, 0.44f);
    }
  if (Engine::GameObject* aim = Named(scene, "Aim"))
    if (auto* renderer = aim->GetComponent<Engine::MeshRenderer>()) renderer->mesh = AimMarkerMesh();
  if (Engine::GameObject* burst = Named(scene, "Explosion"))
    if (auto* particles = burst->GetComponent<Engine::ParticleSystem>()) StyleMergeBurst(*particles);
  if (Engine::GameObject* confetti = Named(scene, "Confetti"))
    if (auto* particles = confetti->GetComponent<Engine::ParticleSystem>()) StyleConfetti(*particles);
}
