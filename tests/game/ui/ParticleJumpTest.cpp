#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/framework/events/Records.hpp"
#include "game/ui/UIParticleJumpAnimation.hpp"

using namespace Engine;

namespace {

struct VibrationLog {
  std::vector<double> at;
  VibrationLog() { Orvel::Event<VibrationRequested>::AddListener(this, &VibrationLog::OnVibrationRequested); }
  ~VibrationLog() { Orvel::Event<VibrationRequested>::RemoveListener(this, &VibrationLog::OnVibrationRequested); }
  void OnVibrationRequested(const VibrationRequested& r) {
    if (r.VibrationType == VibrationType::LightImpact) at.push_back(Time::SinceStart());
  }
};

struct ParticleJumpTest : ::testing::Test {
  Scene scene;
  TestClock clock{0.02f};
  VibrationLog vibrations;
  UIParticleJumpAnimation* jump = nullptr;
  RectTransform* source = nullptr;
  RectTransform* destination = nullptr;

  void SetUp() override {
    Random::Seed(7);
    Canvas& canvas = UI::CreateCanvas(scene);
    auto coin = std::make_shared<ObjectTemplate>();
    coin->name = "Coin";
    coin->build = [](GameObject& go) {
      go.AddComponent<RectTransform>()->SetSizeDelta(Vector2(40.0f));
      go.AddComponent<Image>()->shape = ImageShape::Circle;
    };
    scene.Batch([&] {
      source = &UI::CreateElement(scene, "Source", canvas.transform());
      source->SetAnchoredPosition(Vector2(-300.0f, -700.0f));
      destination = &UI::CreateElement(scene, "Balance", canvas.transform());
      destination->SetAnchoredPosition(Vector2(350.0f, 850.0f));
      RectTransform& holder = UI::CreateElement(scene, "Coins", canvas.transform());
      jump = holder.gameObject().AddComponent<UIParticleJumpAnimation>();
      jump->particleTemplate = coin;
      jump->source = source;
      jump->destination = destination;
      jump->vibrationsEnabled = true;
    });
    clock.Frames(scene, 1);
    Time::Reset();  // times below are measured from the Play
  }
  Vector3 SourcePoint() { return source->transform().Position(); }
  Vector3 DestinationPoint() { return destination->transform().Position(); }
  float ScaleOf(size_t i) { return jump->Particles()[i]->transform().localScale.x; }
  Vector3 PositionOf(size_t i) { return jump->Particles()[i]->transform().Position(); }
};

TEST_F(ParticleJumpTest, ParticlesAreMadeOnceAsHiddenChildren) {
  ASSERT_EQ(jump->Particles().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(ScaleOf(i), 0.0f);
    EXPECT_EQ(jump->Particles()[i]->transform().Parent(), &jump->transform());
  }
}

TEST_F(ParticleJumpTest, RunLastsPointNineSecondsAndEachLandingVibrates) {
  jump->Play();
  EXPECT_FALSE(jump->IsPlaying());  // the jump does not count as playing
  EXPECT_NEAR(jump->Sequence()->Duration(), 0.9f, 1e-5f);
  EXPECT_NEAR(jump->RunDuration(), 0.9f, 1e-6f);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(PositionOf(i), SourcePoint());

  clock.Frames(scene, 13);  // 0.26 s: the first in mid-flight and grown, the last not yet out
  EXPECT_GT(ScaleOf(0), 1.5f);
  EXPECT_NE(PositionOf(0), SourcePoint());
  EXPECT_EQ(ScaleOf(4), 0.0f);
  EXPECT_EQ(PositionOf(4), SourcePoint());

  clock.Frames(scene, 32);  // 0.90 s
  const std::vector<double> expected = {0.5, 0.6, 0.7, 0.8, 0.9};
  ASSERT_EQ(vibrations.at.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(vibrations.at[i], expected[i], 1e-3) << i;
  EXPECT_FALSE(jump->Sequence()->IsActive());
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(ScaleOf(i), 0.0f) << i;
    EXPECT_NEAR(glm::length(PositionOf(i) - DestinationPoint()), 0.0f, 1e-2f) << i;
  }
}

TEST_F(ParticleJumpTest, PlayMidFlightRestartsFromTheSourceKeepingScalesUntilEachStarts) {
  jump->Play();
  clock.Frames(scene, 20);  // 0.40 s: particles 0–3 out, 4 just starting
  std::vector<float> before;
  for (size_t i = 0; i < 5; ++i) before.push_back(ScaleOf(i));
  ASSERT_GT(before[3], 0.0f);

  jump->Play();
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(PositionOf(i), SourcePoint()) << i;
    EXPECT_EQ(ScaleOf(i), before[i]) << i;
  }
  clock.Frames(scene, 5);  // 0.10 s into the new run: particle 3 starts only at 0.3 s
  EXPECT_EQ(ScaleOf(3), before[3]);
  EXPECT_EQ(PositionOf(3), SourcePoint());

  clock.Frames(scene, 60);
  // The old run was killed before any landing: only the new run's five landings vibrate.
  EXPECT_EQ(vibrations.at.size(), 5u);
  EXPECT_NEAR(vibrations.at.front(), 0.9, 1e-3);  // 0.4 s of the old run + 0.5 s
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(ScaleOf(i), 0.0f) << i;
}

TEST_F(ParticleJumpTest, WithoutVibrationsNothingIsRequested) {
  jump->vibrationsEnabled = false;
  jump->Play();
  clock.Frames(scene, 60);
  EXPECT_TRUE(vibrations.at.empty());
}

}  // namespace
