#pragma once
#include "engine/render/RenderTexture.hpp"

namespace Engine::Gl {

// An offscreen colour + depth target, multisampled when asked, whose picture ends in a texture
// (resolved from the samples) that can be read back or shown by the UI.
class GlFramebuffer {
 public:
  GlFramebuffer() = default;
  ~GlFramebuffer();
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;

  // (Re)creates the buffers when the size or sample count changed. False when the driver refuses
  // the combination (the caller may retry without samples).
  bool Ensure(int width, int height, int samples);
  void BindForDrawing() const;
  // Copies the samples into the texture (a no-op without multisampling).
  void Resolve() const;
  // Resolves and reads the picture, rows from the top.
  bool Read(RenderTexture& out) const;

  unsigned Texture() const { return texture_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();
  int width_ = 0, height_ = 0, samples_ = -1;
  unsigned drawFbo_ = 0, resolveFbo_ = 0;
  unsigned colorSamples_ = 0, depth_ = 0, texture_ = 0;
};

// Reads the bound read framebuffer's rectangle (0, 0, w, h) into `out`, flipping rows to top-first.
void ReadPixelsTopFirst(int width, int height, RenderTexture& out);

}  // namespace Engine::Gl
