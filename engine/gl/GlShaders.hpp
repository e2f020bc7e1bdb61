#pragma once
#include <string>

namespace Engine::Gl {

// GLSL ES 3.00 sources of the renderer's programs (nothing beyond OpenGL ES 3.0, so they run
// unchanged on WebGL2) and the one place that compiles and links them.
namespace Shaders {
extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
extern const char* const TintVertex;
extern const char* const TintFragment;
extern const char* const UiVertex;
extern const char* const UiFragment;
}  // namespace Shaders

// A linked program, or 0 with the compiler's or linker's log in `error`.
unsigned BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace Engine::Gl
