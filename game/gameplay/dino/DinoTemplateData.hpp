#pragma once
#include "engine/core/ObjectTemplate.hpp"
#include "engine/math/Math.hpp"

// The plain data a dinosaur template carries: where the model stands in the world when it is put in
// the scene without a parent.
//   { "position": [x, y, z], "rotation": [w, x, y, z] }
namespace DinoTemplateData {

struct Pose {
  Engine::Vector3 position{0.0f};
  Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The template's own pose; the origin and no turn where the data gives none (or gives it malformed).
Pose PoseOf(const Engine::ObjectTemplate& dinoTemplate);
void Write(Engine::ObjectTemplate& dinoTemplate, const Pose& pose);

}  // namespace DinoTemplateData
