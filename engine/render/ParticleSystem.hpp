#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace Engine {

// Camera-facing square particles simulated on the CPU, in world space (moving the emitter later
// does not drag particles already out), in scaled game time unless told otherwise, with or
// without a renderer. Play emits a burst at once and, with an emission rate, keeps emitting for
// `duration` seconds (for ever when looping).
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Color color;
    float size = 0.1f;      // current edge length, world units
    float rotation = 0.0f;  // degrees around the view axis
    float spin = 0.0f;      // degrees per second
    float age = 0.0f;       // seconds
    float lifetime = 1.0f;  // seconds
  };

  int burstCount = 20;             // emitted at once by Play
  float emissionRate = 0.0f;       // per second after the burst
  float duration = 1.0f;           // how long emission runs after Play
  bool loop = false;               // emission never ends
  float lifetime = 1.0f;           // seconds
  float lifetimeVariation = 0.2f;  // ± fraction of the lifetime
  float startSpeed = 3.0f;
  float speedVariation = 0.3f;  // ± fraction of the speed
  float spreadAngle = 180.0f;   // degrees from the emitter's up axis; 180 = every direction
  float gravity = 9.81f;        // downwards acceleration, world units/s²
  float drag = 0.0f;            // fraction of the velocity lost per second
  float startSize = 0.12f;
  float endSize = 0.0f;       // size at the end of a particle's life (linear between)
  float spin = 0.0f;          // maximal spin, degrees per second, either way
  bool fadeOut = true;        // alpha falls to 0 over the last quarter of a life
  std::vector<Color> colors;  // each particle takes one at random; empty = white
  int maxParticles = 1000;
  bool playOnAwake = false;
  bool useUnscaledTime = false;
  std::uint32_t seed = 0;  // 0: derived from the object's id; the effect never draws from the game's generator

  void Play();
  // Ends emission; the particles out finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);
  // Emitting, or particles still alive.
  bool IsPlaying() const;
  bool IsEmitting() const { return emitting_; }
  const std::vector<Particle>& Particles() const { return particles_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // One step of the simulation; Update calls it with the frame time.
  void Simulate(float seconds);

  void Start() override;
  void Update() override;

 private:
  float NextUnit();  // uniform in [0, 1)
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emitTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  std::uint32_t state_ = 0;
};

}  // namespace Engine
