#pragma once
#include <string>

#include "engine/render/DrawList.hpp"
#include "engine/render/RenderTexture.hpp"

namespace Engine {

// What the last submitted list cost on the device.
struct RenderStats {
  int drawCalls = 0;
  long triangles = 0;
  int meshUploads = 0;  // meshes sent to the device for the first time this frame
};

// A device that draws draw lists (OpenGL ES in engine/gl). The headless twin is no backend at all.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual std::string Name() const = 0;
  // Draws the list into the backend's own target (the window, or its offscreen frame).
  virtual void Submit(const DrawList& list) = 0;
  // Draws the list into `target` (its size wins over the list's) and reads the pixels back.
  virtual bool SubmitTo(const DrawList& list, RenderTexture& target) = 0;
  // Frees what the device keeps for a target SubmitTo drew into (its framebuffer).
  virtual void ReleaseTarget(const RenderTexture& target) { (void)target; }
  virtual RenderStats LastStats() const = 0;
};

}  // namespace Engine
