#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "engine/gl/EglOffscreenContext.hpp"
#include "engine/gl/GlShaders.hpp"

namespace Engine::Gl::Testing {
namespace {

constexpr const char* Vertex = "#version 300 es\nin vec2 p;\nout vec2 v;\nvoid main() { v = p; gl_Position = vec4(p, 0.0, 1.0); }\n";
constexpr const char* Fragment =
    "#version 300 es\nprecision mediump float;\nin vec2 v;\nout vec4 c;\nvoid main() { c = vec4(v, 0.0, 1.0); }\n";
constexpr const char* BrokenFragment = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = nope; }\n";
// Compiles, but reads a value the vertex shader does not give: the link fails.
constexpr const char* UnmatchedFragment =
    "#version 300 es\nprecision mediump float;\nin vec3 w;\nout vec4 c;\nvoid main() { c = vec4(w, 1.0); }\n";
constexpr const char* BrokenVertex = "#version 300 es\nvoid main() { gl_Position = missing; }\n";

// Programs built together: each good one links, and each bad one alone gives 0 with the reason of
// its own failure in its own place, whatever stands before or after it.
TEST(ProgramBuild, ProgramsBuiltTogetherEachLinkOrSayWhyInTheirOwnPlace) {
  std::string why;
  auto context = EglOffscreenContext::Create(why);
  if (!context) GTEST_SKIP() << "no offscreen OpenGL ES context here: " << why;
  std::vector<std::string> errors;
  const std::vector<unsigned> programs = BuildPrograms({{Vertex, Fragment},
                                                       {Vertex, BrokenFragment},
                                                       {BrokenVertex, Fragment},
                                                       {Vertex, UnmatchedFragment},
                                                       {Vertex, Fragment}},
                                                      errors);
  ASSERT_EQ(programs.size(), 5u);
  ASSERT_EQ(errors.size(), 5u);
  const struct {
    std::size_t at;
    const char* says;  // empty: links
  } cases[] = {{0, ""}, {1, "fragment shader: "}, {2, "vertex shader: "}, {3, "link: "}, {4, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    const std::string says = c.says;
    if (says.empty()) {
      ASSERT_NE(programs[c.at], 0u) << errors[c.at];
      EXPECT_EQ(errors[c.at], "");
      GLint linked = 0;
      glGetProgramiv(programs[c.at], GL_LINK_STATUS, &linked);
      EXPECT_EQ(linked, GL_TRUE);
    } else {
      EXPECT_EQ(programs[c.at], 0u);
      EXPECT_EQ(errors[c.at].rfind(says, 0), 0u) << errors[c.at];
    }
  }
  EXPECT_NE(programs[0], programs[4]);
  for (unsigned p : programs) glDeleteProgram(p);

  // Started together, asked about in parts and later (as the renderer does for programs a frame
  // may not need): each part gives its own programs' results; one never asked about is dropped.
  const std::vector<ProgramInProgress> started =
      StartPrograms({{Vertex, Fragment}, {Vertex, BrokenFragment}, {Vertex, UnmatchedFragment}, {Vertex, Fragment}});
  ASSERT_EQ(started.size(), 4u);
  const std::vector<unsigned> first = FinishPrograms({started[0]}, errors);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NE(first[0], 0u) << errors[0];
  const std::vector<unsigned> later = FinishPrograms({started[2], started[1]}, errors);
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[0], 0u);
  EXPECT_EQ(errors[0].rfind("link: ", 0), 0u) << errors[0];
  EXPECT_EQ(later[1], 0u);
  EXPECT_EQ(errors[1].rfind("fragment shader: ", 0), 0u) << errors[1];
  DropPrograms({started[3]});
  EXPECT_EQ(glIsProgram(started[3].program), GL_FALSE);
  GLint linked = 0;
  glGetProgramiv(first[0], GL_LINK_STATUS, &linked);
  EXPECT_EQ(linked, GL_TRUE);
  glDeleteProgram(first[0]);

  // One alone, as before.
  const unsigned alone = BuildProgram(Vertex, Fragment, why);
  EXPECT_NE(alone, 0u) << why;
  glDeleteProgram(alone);
  EXPECT_EQ(BuildProgram(Vertex, BrokenFragment, why), 0u);
  EXPECT_EQ(why.rfind("fragment shader: ", 0), 0u) << why;
}

}  // namespace
}  // namespace Engine::Gl::Testing
