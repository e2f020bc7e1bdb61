#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/render/Mesh.hpp"

namespace Engine {

// Where a frame is seen from and what it is drawn into.
struct RenderView {
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 eye{0.0f};
  int width = 540;  // target size in pixels
  int height = 960;
  Color clearColor{0.53f, 0.74f, 0.86f, 1.0f};
  bool clearColorBuffer = true;  // false: draw over what the target holds
  bool clearDepthBuffer = true;
  int cullingMask = ~0;  // object layers drawn: bit n is layer n
};

struct Lighting {
  Vector3 direction = glm::normalize(Vector3(-0.35f, -1.0f, 0.45f));  // travel direction, unit
  Color color = Color::White();
  float intensity = 1.0f;
  Color ambient{0.42f, 0.42f, 0.48f};
  float shadowPlaneHeight = 0.0f;
  float shadowStrength = 0.35f;
};

struct MeshInstance {
  Matrix4 model;
  Color color;
};

// One draw: every instance of one mesh with one kind of material.
struct MeshBatch {
  MeshPtr mesh;
  bool unlit = false;
  bool blended = false;
  float depth = 0.0f;  // view distance, for drawing blended batches far to near
  std::vector<MeshInstance> instances;
};

struct BlobShadow {
  Vector3 center;  // on the shadow plane
  float radius;
  float alpha;  // darkness at the centre, already faded by height
};

struct ParticleQuad {
  Vector3 center;
  float size;
  float rotation;  // degrees
  Color color;
};

// One UI vertex in target pixels, origin at the bottom-left corner, y up (as Screen). A quad is a rounded
// rectangle (mode 0), a glyph from the font atlas (1) or a textured sprite (2); the fragment
// stage rounds corners from `local`/`halfSize`/`radius` and discards outside `clip`.
struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
  Vector2 local;     // pixels from the rectangle's centre
  Vector2 halfSize;  // of the rectangle, pixels
  float radius = 0;  // corner radius, pixels
  float mode = 0;
  Vector4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // min x, min y, max x, max y, pixels
};

// A run of UI triangles that share one texture (0: none, 1: the font atlas, others: sprites).
struct UiBatch {
  std::uint32_t texture = 0;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// Everything one frame draws, built on the CPU each frame and submitted by a backend as is:
// instanced mesh batches, then blob shadows, then particles (one call each), the full-screen
// tint, then the UI in as few batches as textures allow.
struct DrawList {
  RenderView view;
  Lighting lighting;
  std::vector<MeshBatch> opaque;
  std::vector<MeshBatch> blended;  // far to near
  std::vector<BlobShadow> shadows;
  std::vector<ParticleQuad> particles;
  Color tint = Color::Clear();  // blended over the 3D picture by its alpha
  std::vector<UiVertex> uiVertices;
  std::vector<std::uint32_t> uiIndices;
  std::vector<UiBatch> uiBatches;
  int culled = 0;  // renderers skipped as outside the view

  void Clear();
  // Draw calls a backend will make for this list (clear and tint excluded).
  int PlannedDrawCalls() const;
  std::size_t InstanceCount() const;

  // Appends one UI quad (two triangles) with corners lower-left, lower-right, upper-right,
  // upper-left (any rotation); halfSize is the rectangle's own half size in pixels; uv holds
  // (u left, v bottom, u right, v top). It extends the last batch unless that batch already samples
  // another texture: quads that sample none (texture 0, mode 0) join any batch.
  void AddUiQuad(const Vector2 (&corners)[4], const Vector2& halfSize, const Vector4& uv, const Color& color,
                 float radius, float mode, std::uint32_t texture, const Vector4& clip);
  // An axis-aligned quad from its lower-left and upper-right corners.
  void AddUiQuad(const Vector2& min, const Vector2& max, const Vector4& uv, const Color& color, float radius,
                 float mode, std::uint32_t texture, const Vector4& clip);
};

}  // namespace Engine
