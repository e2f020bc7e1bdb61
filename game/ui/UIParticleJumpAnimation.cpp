#include "game/ui/UIParticleJumpAnimation.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/framework/events/Records.hpp"

using namespace Engine;

void UIParticleJumpAnimation::Awake() {
  particles.clear();
  if (!particleTemplate) return;
  for (int i = 0; i < particleCount; ++i) {
    GameObject& particle =
        scene().Instantiate(*particleTemplate, transform().Position(), Math::Identity(), &transform());
    particle.transform().localScale = Vector3(0.0f);
    particles.emplace_back(&particle);
  }
}

Vector3 UIParticleJumpAnimation::RandomWaypoint(const Vector3& from, const Vector3& to) const {
  const Vector2 s(from), d(to);
  const Vector2 mid = (s + d) * 0.5f;
  const Vector2 along = d - s;
  const Vector2 perpendicular(-along.y, along.x);
  const Vector2 waypoint = mid + perpendicular * jumpMultiplier * Random::Range(-1.0f, 1.0f);
  return Vector3(waypoint, 0.0f);
}

void UIParticleJumpAnimation::Play() {
  if (sequence) sequence->Kill();
  sequence = Tweens::Sequence();
  sequence->SetLink(*this);
  if (!source || !destination) return;
  source->SyncTransform();
  destination->SyncTransform();
  const Vector3 from = source->transform().Position();
  const Vector3 to = destination->transform().Position();
  const float half = duration * 0.5f;

  for (size_t i = 0; i < particles.size(); ++i) {
    const Ref<GameObject> particle = particles[i];
    if (!particle) continue;
    Transform& p = particle->transform();
    const float t = interval * static_cast<float>(i);
    p.SetPosition(from);
    std::vector<Vector3> path = {from, RandomWaypoint(from, to), to};

    sequence->InsertCallback(t, [particle] {
      if (particle) particle->transform().localScale = Vector3(1.0f);
    });
    sequence->Insert(t, *Tweens::Scale(p, rescale, half));
    sequence->Insert(t, Tweens::Path(p, std::move(path), duration, PathType::CatmullRom, 10)->SetEase(Ease::OutQuad));
    sequence->Insert(t + half, *Tweens::Scale(p, 1.0f, half));
    sequence->InsertCallback(t + duration, [particle] {
      if (particle) particle->transform().localScale = Vector3(0.0f);
    });
    sequence->InsertCallback(t + duration, [this] {
      if (vibrationsEnabled) VibrationRequested(VibrationType::LightImpact).Invoke();
    });
  }
}
