#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/FontAtlas.hpp"
#include "engine/gl/GlFramebuffer.hpp"
#include "engine/gl/GlShaders.hpp"
#include "engine/gl/MeshVertices.hpp"
#include "engine/render/RenderBackend.hpp"

namespace Engine::Gl {

struct GlRendererOptions {
  std::shared_ptr<const FontAtlas> font;  // glyphs for UI text (texture 1); null: text quads draw nothing
  int samples = 4;                        // multisampling of offscreen pictures; 0 = none
  bool toWindow = false;                  // Submit draws into the current surface (framebuffer 0), else offscreen
  // Vertex records packed before the renderer existed: the first draw sends those it uses and the
  // rest are dropped with it (a mesh drawn later packs its own).
  std::shared_ptr<MeshesPackedAhead> packedAhead;
};

// Draws draw lists with OpenGL ES 3.0: instanced lit meshes, blob shadows, billboard particles,
// a full-screen tint, then the UI. Needs a current ES 3.0 context (a window's, or an
// EglOffscreenContext) for its whole life. Meshes are uploaded on first sight and kept while
// their MeshPtr lives.
class GlRenderer final : public RenderBackend {
 public:
  // Throws std::runtime_error when a program every frame draws with (meshes, shadows, UI) does not
  // build, the driver's log in the message. The particle and tint programs are asked about at their
  // first use: one that did not build is logged once, and what it draws is left out.
  explicit GlRenderer(GlRendererOptions options = {});
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  std::string Name() const override { return "gles3"; }
  void Submit(const DrawList& list) override;
  bool SubmitTo(const DrawList& list, RenderTexture& target) override;
  RenderStats LastStats() const override { return stats_; }

  // The picture the last Submit drew, read back at the size of that list's view; empty before any.
  std::optional<RenderTexture> ReadLastFrame();
  // Frees the GPU copy SubmitTo keeps for `target`.
  void ReleaseTarget(const RenderTexture& target) override;

  // UI textures. An RGBA8 picture becomes a texture number for DrawList::AddUiQuad (mode 2),
  // with v = 0 at the picture's top row.
  std::uint32_t AddTexture(const RenderTexture& picture);
  void UpdateTexture(std::uint32_t texture, const RenderTexture& picture);
  // Frees a texture AddTexture made (not the font's, nor a target's).
  void RemoveTexture(std::uint32_t texture);
  // The GPU copy of a picture SubmitTo drew (a camera preview), as a UI texture number; 0 before
  // the first SubmitTo into it. Drawn pictures lie bottom-up: v = 0 is their bottom row.
  std::uint32_t TextureOf(const RenderTexture& target) const;

  static constexpr std::uint32_t NoTexture = 0;
  static constexpr std::uint32_t FontTexture = 1;

 private:
  struct MeshEntry {
    std::weak_ptr<const Mesh> mesh;
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    bool valid = false;
  };
  // `program` once its build is asked about (the first time only); false when it did not build.
  bool LateProgram(unsigned& program, ProgramInProgress& build, const char* name);
  void Draw(const DrawList& list, int width, int height);
  MeshEntry* Upload(const MeshPtr& mesh);
  void SweepMeshes();
  void DrawMeshes(const DrawList& list, const Matrix4& viewProjection);
  void DrawShadows(const DrawList& list, const Matrix4& viewProjection);
  void DrawParticles(const DrawList& list, const Matrix4& viewProjection);
  void DrawTint(const DrawList& list);
  void DrawUi(const DrawList& list, int width, int height);
  unsigned GlTexture(std::uint32_t texture) const;
  bool OwnedByTarget(std::uint32_t texture) const;
  void Count(long triangles, int calls = 1) {
    stats_.drawCalls += calls;
    stats_.triangles += triangles;
  }

  GlRendererOptions options_;
  RenderStats stats_;
  ProgramInProgress particleBuild_, tintBuild_;  // handed to the driver, not asked about yet
  unsigned meshProgram_ = 0, shadowProgram_ = 0, particleProgram_ = 0, tintProgram_ = 0, uiProgram_ = 0;
  unsigned instanceVbo_ = 0, quadVbo_ = 0;
  unsigned shadowVao_ = 0, shadowVbo_ = 0, particleVao_ = 0, particleVbo_ = 0, emptyVao_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  std::unordered_map<const Mesh*, MeshEntry> meshes_;
  std::unordered_map<std::uint32_t, unsigned> textures_;  // UI texture number → GL texture
  std::uint32_t nextTexture_ = 2;
  GlFramebuffer frame_;  // Submit's target when not drawing to a window
  std::unordered_map<std::uint64_t, std::unique_ptr<GlFramebuffer>> targets_;  // by RenderTexture id
  std::unordered_map<std::uint64_t, std::uint32_t> targetTextures_;
  std::vector<float> scratch_;
  std::vector<std::uint8_t> vertexBytes_;  // a mesh's vertex records on their way to the device
  int lastWidth_ = 0, lastHeight_ = 0;
  int frameCounter_ = 0;
};

}  // namespace Engine::Gl
