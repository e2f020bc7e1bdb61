#include "engine/gl/GlRenderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "engine/gl/GlShaders.hpp"
#include "engine/gl/MeshVertices.hpp"
#include "engine/log/Log.hpp"

namespace Engine::Gl {

namespace {

static_assert(sizeof(UiVertex) == 18 * sizeof(float), "UiVertex must stay a flat run of floats for the vertex layout");

constexpr int InstanceFloats = 20;  // model matrix + colour
constexpr int ShadowFloats = 5;     // centre, radius, alpha
constexpr int ParticleFloats = 9;   // centre, size, rotation, colour

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

GLuint MakeTexture(int width, int height, GLenum format, const void* pixels, bool mipmaps) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

// A framebuffer made at this size was found complete then: it is not asked again (nor the device's
// sample limit), since both questions wait for the device. Else made with `samples`, or without.
bool Fit(GlFramebuffer& fb, int width, int height, int samples) {
  if (fb.Width() == std::max(1, width) && fb.Height() == std::max(1, height)) return true;
  return fb.Ensure(width, height, samples) || fb.Ensure(width, height, 0);
}

}  // namespace

GlRenderer::GlRenderer(GlRendererOptions options) : options_(std::move(options)) {
  // All five handed to the driver at once; the three every frame draws with are waited for here.
  // Particles and the tint are asked about at their first use (LateProgram): a browser's driver
  // links a program only once asked, so a first frame without them does not wait for theirs.
  const std::vector<ProgramInProgress> started = StartPrograms({{Shaders::MeshVertex, Shaders::MeshFragment},
                                                                {Shaders::ShadowVertex, Shaders::ShadowFragment},
                                                                {Shaders::UiVertex, Shaders::UiFragment},
                                                                {Shaders::ParticleVertex, Shaders::ParticleFragment},
                                                                {Shaders::TintVertex, Shaders::TintFragment}});
  particleBuild_ = started[3];
  tintBuild_ = started[4];
  const char* const names[] = {"mesh", "shadow", "ui"};
  std::vector<std::string> errors;
  const std::vector<unsigned> programs = FinishPrograms({started[0], started[1], started[2]}, errors);
  for (std::size_t i = 0; i < programs.size(); ++i)
    if (!programs[i]) {
      for (unsigned p : programs) glDeleteProgram(p);
      DropPrograms({particleBuild_, tintBuild_});
      throw std::runtime_error(std::string("the ") + names[i] + " program did not build: " + errors[i]);
    }
  meshProgram_ = programs[0];
  shadowProgram_ = programs[1];
  uiProgram_ = programs[2];

  const std::uint8_t white[4] = {255, 255, 255, 255};
  textures_[NoTexture] = MakeTexture(1, 1, GL_RGBA, white, false);
  if (options_.font) {
    const int n = options_.font->AtlasSize();
    textures_[FontTexture] = MakeTexture(n, n, GL_RED, options_.font->Pixels().data(), true);
  }

  glGenBuffers(1, &instanceVbo_);
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);

  // Shadows and particles: a corner quad plus one record per instance.
  auto instancedQuad = [&](GLuint& vao, GLuint& vbo, std::initializer_list<std::pair<int, int>> attribs, int floats) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    int location = 1, at = 0;
    for (auto [size, unused] : attribs) {
      (void)unused;
      glEnableVertexAttribArray(static_cast<GLuint>(location));
      glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, floats * 4,
                            Offset(static_cast<size_t>(at) * 4));
      glVertexAttribDivisor(static_cast<GLuint>(location), 1);
      at += size;
      ++location;
    }
  };
  instancedQuad(shadowVao_, shadowVbo_, {{4, 0}, {1, 0}}, ShadowFloats);
  instancedQuad(particleVao_, particleVbo_, {{4, 0}, {1, 0}, {4, 0}}, ParticleFloats);
  glGenVertexArrays(1, &emptyVao_);

  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  const int sizes[] = {2, 2, 4, 2, 2, 1, 1, 4};
  int at = 0;
  for (GLuint i = 0; i < 8; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(static_cast<size_t>(at) * 4));
    at += sizes[i];
  }
  glBindVertexArray(0);
}

bool GlRenderer::LateProgram(unsigned& program, ProgramInProgress& build, const char* name) {
  if (program) return true;
  if (!build.program) return false;  // asked before: it did not build
  std::vector<std::string> errors;
  program = FinishPrograms({build}, errors).front();
  build = {};
  if (!program) Log::Error("render", "the {} program did not build: {}", name, errors.front());
  return program != 0;
}

GlRenderer::~GlRenderer() {
  DropPrograms({particleBuild_, tintBuild_});
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [key, t] : textures_)
    if (!OwnedByTarget(key)) glDeleteTextures(1, &t);
  const GLuint vaos[] = {shadowVao_, particleVao_, emptyVao_, uiVao_};
  glDeleteVertexArrays(4, vaos);
  const GLuint buffers[] = {instanceVbo_, quadVbo_, shadowVbo_, particleVbo_, uiVbo_, uiIbo_};
  glDeleteBuffers(6, buffers);
  for (GLuint p : {meshProgram_, shadowProgram_, particleProgram_, tintProgram_, uiProgram_}) glDeleteProgram(p);
}

GlRenderer::MeshEntry* GlRenderer::Upload(const MeshPtr& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end() && !it->second.mesh.expired()) return it->second.valid ? &it->second : nullptr;
  if (it != meshes_.end()) {  // a mesh that died, its address now taken by a new one
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
  }
  MeshEntry& e = meshes_[mesh.get()];
  e.mesh = mesh;
  if (const std::string problem = mesh->Problem(); !problem.empty()) {
    Log::Warn("render", "not drawing {}", problem);
    return nullptr;
  }
  std::vector<std::uint8_t>& bytes = vertexBytes_;
  if (!options_.packedAhead || !options_.packedAhead->Take(mesh, bytes)) PackMeshVertices(*mesh, bytes);
  glGenVertexArrays(1, &e.vao);
  glBindVertexArray(e.vao);
  glGenBuffers(1, &e.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 28, Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 28, Offset(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 28, Offset(24));
  glGenBuffers(1, &e.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * 4), mesh->indices.data(),
               GL_STATIC_DRAW);
  for (GLuint k = 3; k <= 7; ++k) {
    glEnableVertexAttribArray(k);
    glVertexAttribDivisor(k, 1);
  }
  glBindVertexArray(0);
  e.indexCount = static_cast<int>(mesh->indices.size());
  e.valid = true;
  ++stats_.meshUploads;
  return &e;
}

void GlRenderer::SweepMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.mesh.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

unsigned GlRenderer::GlTexture(std::uint32_t texture) const {
  auto it = textures_.find(texture);
  return it != textures_.end() ? it->second : textures_.at(NoTexture);
}

void GlRenderer::DrawMeshes(const DrawList& list, const Matrix4& viewProjection) {
  if (list.opaque.empty() && list.blended.empty()) return;
  scratch_.clear();
  for (const auto* batches : {&list.opaque, &list.blended})
    for (const MeshBatch& b : *batches)
      for (const MeshInstance& in : b.instances) {
        const float* m = glm::value_ptr(in.model);
        scratch_.insert(scratch_.end(), m, m + 16);
        scratch_.insert(scratch_.end(), {in.color.r, in.color.g, in.color.b, in.color.a});
      }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * 4), scratch_.data(), GL_STREAM_DRAW);

  glUseProgram(meshProgram_);
  glUniformMatrix4fv(U(meshProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  const Lighting& l = list.lighting;
  glUniform3f(U(meshProgram_, "uLightDirection"), l.direction.x, l.direction.y, l.direction.z);
  glUniform3f(U(meshProgram_, "uLightColor"), l.color.r * l.intensity, l.color.g * l.intensity,
              l.color.b * l.intensity);
  glUniform3f(U(meshProgram_, "uAmbient"), l.ambient.r, l.ambient.g, l.ambient.b);
  const GLint unlit = U(meshProgram_, "uUnlit");

  size_t instanceAt = 0;
  auto draw = [&](const MeshBatch& b) {
    const size_t first = instanceAt;
    instanceAt += b.instances.size();
    MeshEntry* e = b.mesh ? Upload(b.mesh) : nullptr;
    if (!e || b.instances.empty()) return;
    glBindVertexArray(e->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = first * InstanceFloats * 4;
    for (GLuint k = 0; k < 5; ++k)
      glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, InstanceFloats * 4, Offset(base + k * 16));
    glUniform1f(unlit, b.unlit ? 1.0f : 0.0f);
    glDrawElementsInstanced(GL_TRIANGLES, e->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instances.size()));
    Count(static_cast<long>(e->indexCount / 3) * static_cast<long>(b.instances.size()));
  };
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const MeshBatch& b : list.opaque) draw(b);
  if (!list.blended.empty()) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const MeshBatch& b : list.blended) draw(b);
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
}

void GlRenderer::DrawShadows(const DrawList& list, const Matrix4& viewProjection) {
  if (list.shadows.empty()) return;
  scratch_.clear();
  for (const BlobShadow& s : list.shadows)
    scratch_.insert(scratch_.end(), {s.center.x, s.center.y, s.center.z, s.radius, s.alpha});
  glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * 4), scratch_.data(), GL_STREAM_DRAW);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(U(shadowProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);  // lies on the table top without fighting it for depth
  glPolygonOffset(-1.0f, -4.0f);
  glBindVertexArray(shadowVao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.shadows.size()));
  Count(2L * static_cast<long>(list.shadows.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlRenderer::DrawParticles(const DrawList& list, const Matrix4& viewProjection) {
  if (list.particles.empty() || !LateProgram(particleProgram_, particleBuild_, "particle")) return;
  scratch_.clear();
  for (const ParticleQuad& p : list.particles)
    scratch_.insert(scratch_.end(), {p.center.x, p.center.y, p.center.z, p.size, p.rotation, p.color.r, p.color.g,
                                     p.color.b, p.color.a});
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * 4), scratch_.data(), GL_STREAM_DRAW);
  const Matrix4 cameraToWorld = glm::inverse(list.view.view);
  const Vector3 right = glm::normalize(Vector3(cameraToWorld[0])), up = glm::normalize(Vector3(cameraToWorld[1]));
  glUseProgram(particleProgram_);
  glUniformMatrix4fv(U(particleProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(U(particleProgram_, "uCameraRight"), right.x, right.y, right.z);
  glUniform3f(U(particleProgram_, "uCameraUp"), up.x, up.y, up.z);
  glUniform1f(U(particleProgram_, "uRound"), 0.0f);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.particles.size()));
  Count(2L * static_cast<long>(list.particles.size()));
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlRenderer::DrawTint(const DrawList& list) {
  if (list.tint.a <= 0.0f || !LateProgram(tintProgram_, tintBuild_, "tint")) return;
  glUseProgram(tintProgram_);
  glUniform4f(U(tintProgram_, "uTint"), list.tint.r, list.tint.g, list.tint.b, list.tint.a);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // its winding is fixed, whatever way the view turns the meshes
  glEnable(GL_BLEND);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  Count(1);
  glBindVertexArray(0);
}

void GlRenderer::DrawUi(const DrawList& list, int width, int height) {
  if (list.uiIndices.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glUseProgram(uiProgram_);
  glUniform2f(U(uiProgram_, "uTargetSize"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(U(uiProgram_, "uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.uiVertices.size() * sizeof(UiVertex)),
               list.uiVertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.uiIndices.size() * 4), list.uiIndices.data(),
               GL_STREAM_DRAW);
  for (const UiBatch& b : list.uiBatches) {
    if (b.indexCount == 0) continue;
    glBindTexture(GL_TEXTURE_2D, GlTexture(b.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT, Offset(b.firstIndex * 4u));
    Count(b.indexCount / 3);
  }
  glBindVertexArray(0);
}

void GlRenderer::Draw(const DrawList& list, int width, int height) {
  stats_ = {};
  if (++frameCounter_ % 120 == 0) SweepMeshes();
  const RenderView& v = list.view;
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  GLbitfield clear = 0;
  if (v.clearColorBuffer) {
    glClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, v.clearColor.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (v.clearDepthBuffer) clear |= GL_DEPTH_BUFFER_BIT;
  if (clear) glClear(clear);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise seen from outside; a view that mirrors the world (a camera whose
  // forward is +z with +x to the right) shows them clockwise.
  glFrontFace(glm::determinant(glm::mat3(v.view)) < 0.0f ? GL_CW : GL_CCW);
  // Colour blends by alpha; the target's own alpha only ever grows, so read-back pictures stay opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  const Matrix4 viewProjection = v.projection * v.view;
  DrawMeshes(list, viewProjection);
  DrawShadows(list, viewProjection);
  DrawParticles(list, viewProjection);
  DrawTint(list);
  DrawUi(list, width, height);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  lastWidth_ = width;
  lastHeight_ = height;
  options_.packedAhead.reset();
}

void GlRenderer::Submit(const DrawList& list) {
  const int w = std::max(1, list.view.width), h = std::max(1, list.view.height);
  if (options_.toWindow) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    if (!Fit(frame_, w, h, options_.samples)) {
      Log::Error("render", "no {} x {} offscreen frame", w, h);
      return;
    }
    frame_.BindForDrawing();
  }
  Draw(list, w, h);
}

std::optional<RenderTexture> GlRenderer::ReadLastFrame() {
  if (lastWidth_ <= 0) return std::nullopt;
  RenderTexture out(lastWidth_, lastHeight_);
  if (options_.toWindow) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ReadPixelsTopFirst(lastWidth_, lastHeight_, out);
    return out;
  }
  if (!frame_.Read(out)) return std::nullopt;
  return out;
}

bool GlRenderer::SubmitTo(const DrawList& list, RenderTexture& target) {
  auto& fb = targets_[target.Id()];
  if (!fb) fb = std::make_unique<GlFramebuffer>();
  if (!Fit(*fb, target.Width(), target.Height(), options_.samples)) return false;
  fb->BindForDrawing();
  Draw(list, target.Width(), target.Height());
  const bool ok = fb->Read(target);
  auto& number = targetTextures_[target.Id()];
  if (!number) number = nextTexture_++;
  textures_[number] = fb->Texture();  // owned by the framebuffer: not deleted with the others
  lastWidth_ = 0;                     // Submit's frame is not what was drawn last
  return ok;
}

void GlRenderer::ReleaseTarget(const RenderTexture& target) {
  auto t = targetTextures_.find(target.Id());
  if (t != targetTextures_.end()) {
    textures_.erase(t->second);
    targetTextures_.erase(t);
  }
  targets_.erase(target.Id());
}

bool GlRenderer::OwnedByTarget(std::uint32_t texture) const {
  for (const auto& [id, number] : targetTextures_)
    if (number == texture) return true;
  return false;
}

std::uint32_t GlRenderer::TextureOf(const RenderTexture& target) const {
  auto it = targetTextures_.find(target.Id());
  return it == targetTextures_.end() ? 0 : it->second;
}

std::uint32_t GlRenderer::AddTexture(const RenderTexture& picture) {
  const std::uint32_t number = nextTexture_++;
  textures_[number] = MakeTexture(picture.Width(), picture.Height(), GL_RGBA, picture.Pixels().data(), true);
  return number;
}

void GlRenderer::UpdateTexture(std::uint32_t texture, const RenderTexture& picture) {
  auto it = textures_.find(texture);
  if (it == textures_.end() || texture == NoTexture || texture == FontTexture || OwnedByTarget(texture)) return;
  glDeleteTextures(1, &it->second);
  it->second = MakeTexture(picture.Width(), picture.Height(), GL_RGBA, picture.Pixels().data(), true);
}

void GlRenderer::RemoveTexture(std::uint32_t texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end() || texture == NoTexture || texture == FontTexture || OwnedByTarget(texture)) return;
  glDeleteTextures(1, &it->second);
  textures_.erase(it);
}

}  // namespace Engine::Gl
