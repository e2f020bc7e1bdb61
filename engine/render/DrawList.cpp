#include "engine/render/DrawList.hpp"

namespace Engine {

void DrawList::Clear() {
  opaque.clear();
  blended.clear();
  shadows.clear();
  particles.clear();
  tint = Color::Clear();
  uiVertices.clear();
  uiIndices.clear();
  uiBatches.clear();
  culled = 0;
}

int DrawList::PlannedDrawCalls() const {
  return static_cast<int>(opaque.size() + blended.size() + uiBatches.size()) + (shadows.empty() ? 0 : 1) +
         (particles.empty() ? 0 : 1);
}

std::size_t DrawList::InstanceCount() const {
  std::size_t n = 0;
  for (const MeshBatch& b : opaque) n += b.instances.size();
  for (const MeshBatch& b : blended) n += b.instances.size();
  return n;
}

void DrawList::AddUiQuad(const Vector2 (&corners)[4], const Vector2& halfSize, const Vector4& uv, const Color& color,
                         float radius, float mode, std::uint32_t texture, const Vector4& clip) {
  const auto base = static_cast<std::uint32_t>(uiVertices.size());
  const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  const Vector2 local[4] = {
      {-halfSize.x, -halfSize.y}, {halfSize.x, -halfSize.y}, {halfSize.x, halfSize.y}, {-halfSize.x, halfSize.y}};
  for (int i = 0; i < 4; ++i) uiVertices.push_back({corners[i], uvs[i], color, local[i], halfSize, radius, mode, clip});
  const bool joins =
      !uiBatches.empty() && (texture == 0 || uiBatches.back().texture == 0 || uiBatches.back().texture == texture);
  if (!joins) uiBatches.push_back({texture, static_cast<std::uint32_t>(uiIndices.size()), 0});
  if (texture != 0) uiBatches.back().texture = texture;
  uiIndices.insert(uiIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  uiBatches.back().indexCount += 6;
}

void DrawList::AddUiQuad(const Vector2& min, const Vector2& max, const Vector4& uv, const Color& color, float radius,
                         float mode, std::uint32_t texture, const Vector4& clip) {
  const Vector2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  AddUiQuad(corners, (max - min) * 0.5f, uv, color, radius, mode, texture, clip);
}

}  // namespace Engine
