#include "engine/gl/GlShaders.hpp"

#include <GLES3/gl3.h>

#include <vector>

namespace Engine::Gl {

namespace Shaders {

// Per-vertex normals, one directional light, an ambient term that is a little brighter from
// above (a sky/ground fill), and a colour per instance multiplying the vertex colour.
const char* const MeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  mat3 linear = mat3(model);
  vNormal = inverse(transpose(linear)) * aNormal;
  vColor = aColor * aTint;
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

const char* const MeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vec3 lit = vColor.rgb * (ambient + uLightColor * diffuse);
  fragColor = vec4(mix(lit, vColor.rgb, uUnlit), vColor.a);
}
)";

// A soft round shadow lying on a horizontal plane.
const char* const ShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterRadius;
layout(location = 2) in float aAlpha;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vAlpha;
void main() {
  vCorner = aCorner;
  vAlpha = aAlpha;
  vec3 world = aCenterRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aCenterRadius.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const ShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in float vAlpha;
out vec4 fragColor;
void main() {
  float d = length(vCorner);
  float a = vAlpha * (1.0 - smoothstep(0.35, 1.0, d));
  if (a <= 0.002) discard;
  fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Camera-facing squares, turned by their own rotation.
const char* const ParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in float aRotation;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  float r = radians(aRotation);
  vec2 c = vec2(cos(r) * aCorner.x - sin(r) * aCorner.y, sin(r) * aCorner.x + cos(r) * aCorner.y);
  vec3 world = aCenterSize.xyz + (uCameraRight * c.x + uCameraUp * c.y) * (0.5 * aCenterSize.w);
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const ParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
uniform float uRound;
out vec4 fragColor;
void main() {
  float a = vColor.a;
  if (uRound > 0.5) a *= 1.0 - smoothstep(0.8, 1.0, length(vCorner));
  if (a <= 0.002) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// One triangle covering the whole target, made from the vertex number alone.
const char* const TintVertex = R"(#version 300 es
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const TintFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = uTint; }
)";

// UI quads in target pixels (origin bottom-left): rounded rectangles, glyphs and sprites, each
// clipped to its mask rectangle, all through one program so a whole panel is one batch.
const char* const UiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in float aRadius;
layout(location = 6) in float aMode;
layout(location = 7) in vec4 aClip;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalfSize;
out float vRadius;
out float vMode;
out vec4 vClip;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalfSize = aHalfSize;
  vRadius = aRadius;
  vMode = aMode;
  vClip = aClip;
  gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const UiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalfSize;
in float vRadius;
in float vMode;
in vec4 vClip;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec2 p = gl_FragCoord.xy;
  if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
  vec4 c = vColor;
  if (vMode > 0.5 && vMode < 1.5) {
    c.a *= texture(uTexture, vUv).r;
  } else {
    if (vMode > 1.5) c *= texture(uTexture, vUv);
    float r = min(vRadius, min(vHalfSize.x, vHalfSize.y));
    if (r > 0.0) {
      vec2 q = abs(vLocal) - vHalfSize + vec2(r);
      float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
      c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

}  // namespace Shaders

namespace {

GLuint StartCompiling(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

// The compiler's complaint about a shader, or empty when it compiled.
std::string CompileProblem(GLuint shader, GLenum type) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return {};
  GLint len = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
  std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
  glGetShaderInfoLog(shader, len, nullptr, log.data());
  return std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
}

}  // namespace

std::vector<ProgramInProgress> StartPrograms(const std::vector<ProgramSource>& sources) {
  std::vector<ProgramInProgress> started;
  started.reserve(sources.size());
  for (const ProgramSource& source : sources) {
    const GLuint vs = StartCompiling(GL_VERTEX_SHADER, source.vertex);
    const GLuint fs = StartCompiling(GL_FRAGMENT_SHADER, source.fragment);
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    started.push_back({vs, fs, p});
  }
  return started;
}

void DropPrograms(const std::vector<ProgramInProgress>& started) {
  for (const ProgramInProgress& s : started) {
    glDeleteProgram(s.program);
    glDeleteShader(s.vertex);
    glDeleteShader(s.fragment);
  }
}

std::vector<unsigned> FinishPrograms(const std::vector<ProgramInProgress>& started, std::vector<std::string>& errors) {
  std::vector<unsigned> programs;
  errors.assign(started.size(), {});
  for (std::size_t i = 0; i < started.size(); ++i) {
    const GLuint vs = started[i].vertex, fs = started[i].fragment;
    GLuint p = started[i].program;
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
      // A shader that did not compile says why; else the linker does.
      errors[i] = CompileProblem(vs, GL_VERTEX_SHADER);
      if (errors[i].empty()) errors[i] = CompileProblem(fs, GL_FRAGMENT_SHADER);
      if (errors[i].empty()) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        errors[i] = std::string("link: ") + log.data();
      }
      glDeleteProgram(p);
      p = 0;
    }
    // Attached shaders live on with their program; unattached, they go now.
    glDeleteShader(vs);
    glDeleteShader(fs);
    programs.push_back(p);
  }
  return programs;
}

std::vector<unsigned> BuildPrograms(const std::vector<ProgramSource>& sources, std::vector<std::string>& errors) {
  return FinishPrograms(StartPrograms(sources), errors);
}

unsigned BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  std::vector<std::string> errors;
  const unsigned program = BuildPrograms({{vertexSource, fragmentSource}}, errors).front();
  error = errors.front();
  return program;
}

}  // namespace Engine::Gl
