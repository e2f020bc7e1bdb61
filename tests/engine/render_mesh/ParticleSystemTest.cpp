#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace Engine {
namespace {

struct Particles : testing::Test {
  Scene scene;
  TestClock clock{0.05f};
  ParticleSystem* ps = scene.CreateObject("fx").AddComponent<ParticleSystem>();
  void SetUp() override {
    ps->lifetime = 1.0f;
    ps->lifetimeVariation = 0.0f;
    ps->burstCount = 30;
  }
};

TEST_F(Particles, ABurstLivesItsLifetimeInScaledTime) {
  ps->Play();
  EXPECT_EQ(ps->ParticleCount(), 30);
  EXPECT_TRUE(ps->IsPlaying());
  Time::SetTimeScale(0.0f);
  clock.Frames(scene, 100);
  EXPECT_EQ(ps->ParticleCount(), 30) << "a paused game freezes its effects";
  Time::SetTimeScale(1.0f);
  clock.Frames(scene, 19);
  EXPECT_EQ(ps->ParticleCount(), 30);
  clock.Frames(scene, 2);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(Particles, UnscaledEffectsRunThroughSlowMotion) {
  ps->useUnscaledTime = true;
  ps->Play();
  Time::SetTimeScale(0.1f);
  clock.Frames(scene, 21);
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(Particles, SpreadGravityAndWorldSpace) {
  ps->spreadAngle = 0.0f;
  ps->startSpeed = 4.0f;
  ps->speedVariation = 0.0f;
  ps->gravity = 10.0f;
  ps->transform().SetLocalPosition({1, 2, 3});
  ps->Play();
  for (const auto& p : ps->Particles()) {
    EXPECT_NEAR(p.velocity.y, 4.0f, 1e-4f) << "spread 0 sends everything along the emitter's up";
    EXPECT_EQ(p.position, Vector3(1, 2, 3));
  }
  ps->transform().SetLocalPosition({50, 50, 50});  // moving the emitter leaves the particles where they are
  ps->Simulate(0.5f);
  for (const auto& p : ps->Particles()) {
    EXPECT_NEAR(p.velocity.y, -1.0f, 1e-4f);
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.position.y, 2.0f - 0.5f, 1e-4f);  // one explicit step: v after gravity × t
  }
}

TEST_F(Particles, EmissionRunsForItsDurationAndStopLetsParticlesFinish) {
  ps->burstCount = 0;
  ps->emissionRate = 20.0f;
  ps->duration = 1.0f;
  ps->lifetime = 5.0f;
  ps->Play();
  clock.Frames(scene, 40);  // 2 s: emission ran for 1 s
  EXPECT_EQ(ps->ParticleCount(), 20);
  EXPECT_FALSE(ps->IsEmitting());

  ps->loop = true;
  ps->Play();
  clock.Frames(scene, 10);
  ps->Stop();
  const int out = ps->ParticleCount();
  clock.Frames(scene, 10);
  EXPECT_EQ(ps->ParticleCount(), out) << "Stop ends emission only";
  EXPECT_TRUE(ps->IsPlaying());
  ps->Stop(true);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(Particles, SameSeedSameEffectAndTheCapHolds) {
  ps->seed = 42;
  ps->maxParticles = 10;
  ps->Play();
  EXPECT_EQ(ps->ParticleCount(), 10);
  auto* twin = scene.CreateObject("twin").AddComponent<ParticleSystem>();
  twin->seed = 42;
  twin->maxParticles = 10;
  twin->Play();
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(twin->Particles()[static_cast<size_t>(i)].velocity, ps->Particles()[static_cast<size_t>(i)].velocity);
}

}  // namespace
}  // namespace Engine
