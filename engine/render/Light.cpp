#include "engine/render/Light.hpp"

#include "engine/core/GameObject.hpp"

namespace Engine {

Vector3 Light::Direction() const { return glm::normalize(transform().Forward()); }

}  // namespace Engine
