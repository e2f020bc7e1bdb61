#include "engine/render/DrawListBuilder.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PostProcessVolume.hpp"

namespace Engine {

namespace {

// The six planes of the view volume, each as (normal, distance) with the inside positive.
struct Frustum {
  Vector4 planes[6];
  explicit Frustum(const Matrix4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);
    planes[0] = m[3] + m[0];
    planes[1] = m[3] - m[0];
    planes[2] = m[3] + m[1];
    planes[3] = m[3] - m[1];
    planes[4] = m[3] + m[2];
    planes[5] = m[3] - m[2];
  }
  bool Sees(const Bounds& b) const {
    for (const Vector4& p : planes) {
      const Vector3 n(p);
      const float reach = std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y + std::fabs(n.z) * b.extents.z;
      if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
    }
    return true;
  }
};

bool OnLayer(const GameObject& go, int mask) { return go.layer < 0 || go.layer > 31 || (mask >> go.layer) & 1; }

}  // namespace

void DrawListBuilder::Build(const Scene& scene, const RenderView& view, DrawList& out) {
  for (MeshBatch& b : out.opaque) spare_.push_back(std::move(b.instances));
  out.Clear();
  out.view = view;
  index_.clear();

  for (const Light* light : scene.FindObjectsOfType<Light>()) {
    if (!light->Enabled()) continue;
    out.lighting.direction = light->Direction();
    out.lighting.color = light->color;
    out.lighting.intensity = light->intensity;
    out.lighting.ambient = light->ambientColor;
    out.lighting.shadowPlaneHeight = light->shadowPlaneHeight;
    out.lighting.shadowStrength = light->shadowStrength;
    break;
  }

  const Frustum frustum(view.projection * view.view);
  for (const MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!r->Enabled() || !r->mesh || r->mesh->indices.empty() || !OnLayer(r->gameObject(), view.cullingMask)) continue;
    const Bounds wb = r->WorldBounds();
    if (r->castShadow) {
      const float plane = out.lighting.shadowPlaneHeight;
      const float height = wb.Min().y - plane;
      const float radius = r->shadowSize > 0.0f ? r->shadowSize * 0.5f : std::max(wb.extents.x, wb.extents.z) * 1.15f;
      // Fades as the object rises: a thrown item's shadow thins out instead of staying stuck to it.
      const float fade = Math::Clamp01(1.0f - std::max(0.0f, height) / std::max(0.25f, radius * 6.0f));
      if (height > -radius && fade > 0.0f && radius > 0.0f)
        out.shadows.push_back({Vector3(wb.center.x, plane, wb.center.z), radius, out.lighting.shadowStrength * fade});
    }
    if (!frustum.Sees(wb)) {
      ++out.culled;
      continue;
    }
    const MeshInstance instance{r->transform().LocalToWorldMatrix(), r->color};
    if (r->color.a < 0.999f) {
      MeshBatch b;
      b.mesh = r->mesh;
      b.unlit = r->unlit;
      b.blended = true;
      b.depth = glm::length(wb.center - view.eye);
      b.instances.push_back(instance);
      out.blended.push_back(std::move(b));
      continue;
    }
    const Key key{r->mesh.get(), r->unlit};
    auto found = std::find_if(index_.begin(), index_.end(), [&](const auto& e) { return e.first == key; });
    if (found == index_.end()) {
      MeshBatch b;
      b.mesh = r->mesh;
      b.unlit = r->unlit;
      if (!spare_.empty()) {
        b.instances = std::move(spare_.back());
        b.instances.clear();
        spare_.pop_back();
      }
      index_.emplace_back(key, out.opaque.size());
      out.opaque.push_back(std::move(b));
      found = index_.end() - 1;
    }
    out.opaque[found->second].instances.push_back(instance);
  }
  std::sort(out.opaque.begin(), out.opaque.end(), [](const MeshBatch& a, const MeshBatch& b) {
    return a.unlit != b.unlit ? !a.unlit : a.mesh.get() < b.mesh.get();
  });
  std::sort(out.blended.begin(), out.blended.end(),
            [](const MeshBatch& a, const MeshBatch& b) { return a.depth > b.depth; });

  for (const ParticleSystem* ps : scene.FindObjectsOfType<ParticleSystem>()) {
    if (!ps->Enabled() || !OnLayer(ps->gameObject(), view.cullingMask)) continue;
    for (const ParticleSystem::Particle& p : ps->Particles()) {
      Color c = p.color;
      if (ps->fadeOut) c.a *= Math::Clamp01((1.0f - p.age / p.lifetime) * 4.0f);
      if (p.size <= 0.0f || c.a <= 0.0f) continue;
      out.particles.push_back({p.position, p.size, p.rotation, c});
    }
  }

  // Volumes stack as layers of paint: each covers what is below by its own amount.
  float cover = 0.0f;
  Vector3 rgb(0.0f);
  for (const PostProcessVolume* v : scene.FindObjectsOfType<PostProcessVolume>()) {
    if (!v->Enabled()) continue;
    const float a = Math::Clamp01(v->weight) * Math::Clamp01(v->tint.a);
    if (a <= 0.0f) continue;
    rgb = rgb * (1.0f - a) + Vector3(v->tint.r, v->tint.g, v->tint.b) * a;
    cover = cover + a - cover * a;
  }
  if (cover > 0.0f) out.tint = {rgb.x / cover, rgb.y / cover, rgb.z / cover, cover};
}

}  // namespace Engine
