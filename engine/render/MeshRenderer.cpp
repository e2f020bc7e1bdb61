#include "engine/render/MeshRenderer.hpp"

#include "engine/core/GameObject.hpp"

namespace Engine {

Bounds MeshRenderer::WorldBounds() const {
  const Matrix4 m = transform().LocalToWorldMatrix();
  if (!mesh) return {Vector3(m[3]), Vector3(0.0f)};
  const Vector3 c = Vector3(m * Vector4(mesh->bounds.center, 1.0f));
  const glm::mat3 a(m);
  const Vector3 e = mesh->bounds.extents;
  // Extents of a rotated box: the absolute matrix applied to the local extents.
  const Vector3 world(std::fabs(a[0][0]) * e.x + std::fabs(a[1][0]) * e.y + std::fabs(a[2][0]) * e.z,
                      std::fabs(a[0][1]) * e.x + std::fabs(a[1][1]) * e.y + std::fabs(a[2][1]) * e.z,
                      std::fabs(a[0][2]) * e.x + std::fabs(a[1][2]) * e.y + std::fabs(a[2][2]) * e.z);
  return {c, world};
}

}  // namespace Engine
