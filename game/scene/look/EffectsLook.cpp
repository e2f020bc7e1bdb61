#include "game/scene/look/EffectsLook.hpp"

#include <cmath>

#include "engine/render/MeshBuilder.hpp"

using Engine::Color;
using Engine::Matrix4;
using Engine::Vector3;

namespace {
constexpr float Lift = 0.015f;
Matrix4 At(float x, float z) { return glm::translate(Matrix4(1.0f), Vector3(x, Lift, z)); }
}  // namespace

Engine::MeshPtr AimMarkerMesh() {
  Engine::MeshBuilder b;
  b.color = Color::White();
  b.Torus(0.5f, 0.04f, 40, 6, glm::scale(At(0.0f, 0.0f), Vector3(1.0f, 0.25f, 1.0f)));
  // Dashes ahead, each a little fainter, with an arrow head every third one.
  const int dashes = 12;
  for (int i = 0; i < dashes; ++i) {
    const float z = 0.8f + 0.5f * static_cast<float>(i);
    b.color = Color(1.0f, 1.0f, 1.0f, 1.0f - 0.07f * static_cast<float>(i));
    if (i % 3 == 1) {
      for (float side : {-1.0f, 1.0f}) {
        // The two strokes of a "^" meet ahead, pointing the way the item flies.
        Matrix4 m = glm::rotate(At(side * 0.11f, z), -side * glm::radians(45.0f), Vector3(0, 1, 0));
        b.Box(Vector3(0.06f, 0.01f, 0.34f), m);
      }
    } else {
      b.Box(Vector3(0.07f, 0.01f, 0.26f), At(0.0f, z));
    }
  }
  return b.Share("AimMarker");
}

void StyleMergeBurst(Engine::ParticleSystem& burst) {
  burst.burstCount = 28;
  burst.lifetime = 0.55f;
  burst.startSpeed = 3.0f;
  burst.speedVariation = 0.4f;
  burst.spreadAngle = 75.0f;
  burst.gravity = 7.0f;
  burst.drag = 1.5f;
  burst.startSize = 0.16f;
  burst.endSize = 0.03f;
  burst.spin = 240.0f;
  // Crumbs and sugar rather than yellow sparks, so the yellow score pop-up over them stays readable.
  burst.colors = {Color::Hex(0xFFB347), Color::Hex(0xFF8FB1), Color::Hex(0x8FD3FE), Color::Hex(0xC9803F)};
}

void StyleConfetti(Engine::ParticleSystem& confetti) {
  confetti.burstCount = 160;
  confetti.emissionRate = 60.0f;
  confetti.duration = 1.5f;
  confetti.lifetime = 2.8f;
  // A low, wide spray towards the player (the emitter leans over the table): it stays below the HUD.
  confetti.startSpeed = 6.0f;
  confetti.speedVariation = 0.2f;
  confetti.spreadAngle = 30.0f;
  confetti.gravity = 4.0f;
  confetti.drag = 0.8f;
  confetti.startSize = 0.16f;
  confetti.endSize = 0.12f;
  confetti.spin = 400.0f;
  confetti.colors = {Color::Hex(0xFF5A5F), Color::Hex(0xFFC145), Color::Hex(0x4ECDC4),
                     Color::Hex(0x7B61FF), Color::Hex(0x6BCB77), Color::Hex(0xFF8FB1)};
}
