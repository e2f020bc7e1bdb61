#pragma once
#include <string>
#include <vector>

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

// Several programs at once: every shader is compiled and every program linked before the first
// result is asked for, so a driver that builds them in the background (a browser's GPU process)
// builds them side by side and the caller waits once rather than once per shader. One entry per
// source pair: the program, or 0 with the log in the same place of `errors`.
struct ProgramSource {
  const char* vertex;
  const char* fragment;
};
std::vector<unsigned> BuildPrograms(const std::vector<ProgramSource>& sources, std::vector<std::string>& errors);

// BuildPrograms in two halves: StartPrograms hands every shader and program to the driver and asks
// nothing back; FinishPrograms asks how each of some of them went (a browser's driver links a
// program when first asked about it) and gives what BuildPrograms gives for them. Each started
// build is finished once, or dropped with DropPrograms.
struct ProgramInProgress {
  unsigned vertex = 0, fragment = 0, program = 0;
};
std::vector<ProgramInProgress> StartPrograms(const std::vector<ProgramSource>& sources);
std::vector<unsigned> FinishPrograms(const std::vector<ProgramInProgress>& started, std::vector<std::string>& errors);
void DropPrograms(const std::vector<ProgramInProgress>& started);

}  // namespace Engine::Gl
