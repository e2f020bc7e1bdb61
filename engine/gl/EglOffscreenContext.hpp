#pragma once
#include <memory>
#include <string>

namespace Engine::Gl {

// An OpenGL ES 3.0 context with no window and no display server: EGL on Mesa's surfaceless
// platform (falling back to the default display), current on this thread once created. The
// renderer then draws into its own framebuffer objects. Used for screenshots and tests.
class EglOffscreenContext {
 public:
  // Null, with the reason in `why`, when no such context can be made here.
  static std::unique_ptr<EglOffscreenContext> Create(std::string& why);
  ~EglOffscreenContext();
  EglOffscreenContext(const EglOffscreenContext&) = delete;
  EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

  void MakeCurrent();
  // GL_RENDERER, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
  std::string Renderer() const;

 private:
  EglOffscreenContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace Engine::Gl
