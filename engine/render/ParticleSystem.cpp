#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace Engine {

float ParticleSystem::NextUnit() {
  if (state_ == 0) {
    state_ = seed ? seed : 0x9E3779B9u ^ static_cast<std::uint32_t>(gameObject().GetInstanceID() * 2654435761u);
    if (state_ == 0) state_ = 1;
  }
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void ParticleSystem::Play() {
  emitting_ = true;
  emitTime_ = 0.0f;
  emitDebt_ = 0.0f;
  Emit(burstCount);
  if (emissionRate <= 0.0f) emitting_ = false;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::IsPlaying() const { return emitting_ || !particles_.empty(); }

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  const Vector3 origin = t.Position();
  const Quaternion rot = t.Rotation();
  const float cosSpread = std::cos(Math::Clamp(spreadAngle, 0.0f, 180.0f) * Math::Deg2Rad);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Uniform over the spherical cap around the up axis.
    const float z = 1.0f - NextUnit() * (1.0f - cosSpread);
    const float phi = NextUnit() * 2.0f * Math::Pi;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vector3 local(r * std::cos(phi), z, r * std::sin(phi));
    Particle p;
    p.position = origin;
    const float speed = startSpeed * (1.0f + speedVariation * (2.0f * NextUnit() - 1.0f));
    p.velocity = rot * local * speed;
    p.lifetime = std::max(0.01f, lifetime * (1.0f + lifetimeVariation * (2.0f * NextUnit() - 1.0f)));
    p.size = startSize;
    p.color =
        colors.empty()
            ? Color::White()
            : colors[std::min(colors.size() - 1, static_cast<size_t>(NextUnit() * static_cast<float>(colors.size())))];
    p.rotation = NextUnit() * 360.0f;
    p.spin = spin * (2.0f * NextUnit() - 1.0f);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  const float keep = std::max(0.0f, 1.0f - drag * seconds);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity.y -= gravity * seconds;
    p.velocity *= keep;
    p.position += p.velocity * seconds;
    p.rotation += p.spin * seconds;
    const float life = Math::Clamp01(p.age / p.lifetime);
    p.size = Math::LerpUnclamped(startSize, endSize, life);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    emitTime_ += seconds;
    emitDebt_ += emissionRate * seconds;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (!loop && emitTime_ >= duration) emitting_ = false;
  }
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

}  // namespace Engine
