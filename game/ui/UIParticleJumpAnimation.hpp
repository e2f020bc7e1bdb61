#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/UIAnimation.hpp"

// Particles (coins) that jump one after another from a source rectangle to a destination rectangle
// along a curved path, growing in mid-flight. The particles are made once, on creation, as children of
// this object, and sit at scale zero between runs. A run lasts interval × (count − 1) + duration.
// Play restarts a running jump: the old run is killed where it stands and every particle goes back to
// the source at once. Stop (the base one) does not end a running jump.
class UIParticleJumpAnimation : public UIAnimation {
 public:
  Engine::ObjectTemplatePtr particleTemplate;  // one particle, for example a coin image
  int particleCount = 5;
  Engine::Ref<Engine::RectTransform> source;
  Engine::Ref<Engine::RectTransform> destination;
  float interval = 0.1f;           // seconds between successive particles
  float duration = 0.5f;           // seconds of one particle's flight
  float rescale = 2.0f;            // peak uniform scale in mid-flight
  float jumpMultiplier = 0.25f;    // sideways bulge, as a fraction of the source–destination distance
  bool vibrationsEnabled = false;  // a light vibration as each particle lands

  void Play() override;
  float RunDuration() const { return interval * static_cast<float>(particleCount - 1) + duration; }
  const std::vector<Engine::Ref<Engine::GameObject>>& Particles() const { return particles; }
  const std::shared_ptr<Engine::Sequence>& Sequence() const { return sequence; }

 protected:
  void Awake() override;

  std::vector<Engine::Ref<Engine::GameObject>> particles;
  std::shared_ptr<Engine::Sequence> sequence;

 private:
  // The middle of the way, pushed sideways by up to jumpMultiplier of the distance, on the plane z = 0.
  Engine::Vector3 RandomWaypoint(const Engine::Vector3& from, const Engine::Vector3& to) const;
};
