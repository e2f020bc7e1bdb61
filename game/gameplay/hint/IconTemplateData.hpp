#pragma once
#include "engine/core/ObjectTemplate.hpp"
#include "engine/math/Math.hpp"

// The plain data an interface icon template carries: the local position and scale the icon takes
// under its holder.
//   { "localPosition": [x, y, z], "localScale": [x, y, z] }
namespace IconTemplateData {

struct Placement {
  Engine::Vector3 localPosition{0.0f};
  Engine::Vector3 localScale{1.0f};
};

// The template's own placement; the holder's origin and scale 1 where the data gives none.
Placement PlacementOf(const Engine::ObjectTemplate& iconTemplate);
void Write(Engine::ObjectTemplate& iconTemplate, const Placement& placement);

}  // namespace IconTemplateData
