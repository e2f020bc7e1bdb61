#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  const Ease all[] = {Ease::Unset,      Ease::Linear,    Ease::InSine,     Ease::OutSine,  Ease::InOutSine,
                      Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,  Ease::OutCubic,
                      Ease::InOutCubic, Ease::InExpo,    Ease::OutExpo,    Ease::InBack,   Ease::OutBack,
                      Ease::InOutBack,  Ease::InElastic, Ease::OutElastic, Ease::InBounce, Ease::OutBounce};
  for (Ease e : all) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);  // progress is clamped
    EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
    // Continuous at the ends: no jump from the last frames into the exact end value.
    EXPECT_NEAR(EaseValue(e, 0.9999f), 1.0f, 0.01f);
    EXPECT_NEAR(EaseValue(e, 0.0001f), 0.0f, 0.01f);
  }
}

TEST(EaseTest, ShapesAtTheMiddle) {
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutCubic, 0.5f), 0.875f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutCubic, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.3f), EaseValue(DefaultEase, 0.3f));
  EXPECT_EQ(DefaultEase, Ease::OutQuad);
}

TEST(EaseTest, BackCurvesOvershootByTheirParameter) {
  float outPeak = 0.0f, inLow = 0.0f, flatPeak = 0.0f, strongPeak = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    const float t = i / 1000.0f;
    outPeak = std::max(outPeak, EaseValue(Ease::OutBack, t));
    inLow = std::min(inLow, EaseValue(Ease::InBack, t));
    flatPeak = std::max(flatPeak, EaseValue(Ease::OutBack, t, 0.0f));
    strongPeak = std::max(strongPeak, EaseValue(Ease::OutBack, t, 3.0f));
  }
  EXPECT_NEAR(outPeak, 1.1f, 0.005f);  // the classic 10 % overshoot of 1.70158
  EXPECT_NEAR(inLow, -0.1f, 0.005f);
  EXPECT_LE(flatPeak, 1.0f + 1e-6f);
  EXPECT_GT(strongPeak, outPeak);
}

struct TweenTest : ::testing::Test {
  Scene scene;
  TestClock clock{0.05f};

  std::shared_ptr<Tweener<float>> FloatTo(float& value, float end, float duration) {
    float* v = &value;
    auto t = Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, end, duration);
    t->SetEase(Ease::Linear);
    return t;
  }
};

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0.0f, unscaled = 0.0f;
  FloatTo(scaled, 1.0f, 0.5f);
  FloatTo(unscaled, 1.0f, 0.5f)->SetUpdate(true);
  Time::SetTimeScale(0.1f);
  clock.Frames(scene, 5);  // 0.25 s real, 0.025 s scaled
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  EXPECT_NEAR(scaled, 0.05f, 1e-4f);
  Time::SetTimeScale(0.0f);
  clock.Frames(scene, 5);
  EXPECT_NEAR(unscaled, 1.0f, 1e-6f);
  EXPECT_NEAR(scaled, 0.05f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
  float value = 0.0f;
  int started = 0;
  FloatTo(value, 10.0f, 0.2f)->SetDelay(0.3f).OnStart([&] { ++started; });
  clock.Frames(scene, 2);
  EXPECT_EQ(started, 0);
  value = 6.0f;            // changed during the delay
  clock.Frames(scene, 4);  // 0.3 s: started, first step at 0
  EXPECT_EQ(started, 1);
  EXPECT_NEAR(value, 6.0f, 1e-4f);
  clock.Frames(scene, 2);
  EXPECT_NEAR(value, 8.0f, 1e-4f);
}

TEST_F(TweenTest, IntegerTweensRoundToEveryNumberOnTheWay) {
  int shown = 0;
  std::vector<int> seen;
  Tweens::To<int>([&] { return shown; },
                  [&](int v) {
                    shown = v;
                    seen.push_back(v);
                  },
                  4, 0.4f)
      ->SetEase(Ease::Linear);
  clock.Frames(scene, 8);
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  float restart = 0.0f, yoyo = 0.0f;
  int restartSteps = 0, restartCompletes = 0;
  FloatTo(restart, 1.0f, 0.2f)->SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++restartSteps; }).OnComplete([&] {
    ++restartCompletes;
  });
  FloatTo(yoyo, 1.0f, 0.2f)->SetLoops(2, LoopType::Yoyo);
  clock.Frames(scene, 5);  // 0.25
  EXPECT_NEAR(restart, 0.25f, 1e-4f);
  EXPECT_NEAR(yoyo, 0.75f, 1e-4f);
  EXPECT_EQ(restartSteps, 1);
  clock.Frames(scene, 3);  // 0.40: yoyo back at its start
  EXPECT_NEAR(yoyo, 0.0f, 1e-5f);
  clock.Frames(scene, 10);
  EXPECT_NEAR(restart, 1.0f, 1e-6f);
  EXPECT_EQ(restartSteps, 3);
  EXPECT_EQ(restartCompletes, 1);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCompleteFinishesTheCurrentLoop) {
  float value = 0.0f;
  auto tween = FloatTo(value, 1.0f, 0.2f);
  tween->SetLoops(-1);
  clock.Frames(scene, 41);  // 2.05 s
  EXPECT_TRUE(tween->IsActive());
  EXPECT_NEAR(value, 0.25f, 1e-3f);
  tween->Complete();
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, TransformTweensStopSafelyWhenTheObjectIsDestroyed) {
  GameObject& moving = scene.CreateObject("moving");
  bool completed = false, callbackRan = false;
  Tweens::Move(moving.transform(), Vector3(10, 0, 0), 1.0f)->OnComplete([&] { completed = true; });
  auto sequence = Tweens::Sequence();
  sequence->SetLink(moving);
  sequence->Append(*Tweens::Scale(moving.transform(), 2.0f, 0.5f));
  sequence->AppendCallback([&] { callbackRan = true; });

  clock.Frames(scene, 4);
  EXPECT_GT(moving.transform().Position().x, 0.0f);
  scene.Destroy(moving);
  clock.Frames(scene, 30);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(callbackRan);
  EXPECT_FALSE(sequence->IsActive());
  EXPECT_EQ(TweenSystem::Of(scene).ActiveCount(), 0u);
  sequence->Complete();  // a late Complete on a dead target does not touch it either
  EXPECT_FALSE(callbackRan);
}

TEST_F(TweenTest, KillByIdReachesEveryTweenOfThatTarget) {
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  Tweens::Move(a.transform(), Vector3(1, 0, 0), 1.0f);
  Tweens::Scale(a.transform(), 3.0f, 1.0f);
  Tweens::Move(b.transform(), Vector3(1, 0, 0), 1.0f);
  clock.Frames(scene, 2);
  EXPECT_TRUE(TweenSystem::Of(scene).IsTweening(&a.transform()));
  EXPECT_EQ(TweenSystem::Of(scene).Kill(&a.transform()), 2);
  const Vector3 stoppedAt = a.transform().Position();
  clock.Frames(scene, 5);
  EXPECT_EQ(a.transform().Position(), stoppedAt);
  EXPECT_FALSE(TweenSystem::Of(scene).IsTweening(&a.transform()));
  EXPECT_TRUE(TweenSystem::Of(scene).IsTweening(&b.transform()));
  EXPECT_EQ(TweenSystem::Of(scene).Complete(&b.transform()), 1);
  EXPECT_FLOAT_EQ(b.transform().Position().x, 1.0f);
}

TEST(PathTest, CatmullRomPassesThroughItsPointsAtEvenSpeed) {
  const Path curve({Vector3(0, 0, 0), Vector3(1, 2, 0), Vector3(2, 0, 0)}, PathType::CatmullRom, 10);
  EXPECT_EQ(curve.PointAt(0.0f), Vector3(0, 0, 0));
  EXPECT_EQ(curve.PointAt(1.0f), Vector3(2, 0, 0));
  // Symmetric curve: half of its length is its apex, the middle point.
  EXPECT_NEAR(glm::length(curve.PointAt(0.5f) - Vector3(1, 2, 0)), 0.0f, 1e-3f);
  EXPECT_GT(curve.Length(), 2.0f * std::sqrt(5.0f) - 0.01f);  // longer than the chords

  const Path lines({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 3, 0)}, PathType::Linear);
  EXPECT_NEAR(lines.Length(), 4.0f, 1e-5f);
  EXPECT_NEAR(glm::length(lines.PointAt(0.5f) - Vector3(1, 1, 0)), 0.0f, 1e-5f);

  EXPECT_EQ(Path({Vector3(5, 5, 5)}).PointAt(0.3f), Vector3(5, 5, 5));
  EXPECT_EQ(Path().PointAt(0.3f), Vector3(0.0f));
}

TEST_F(TweenTest, PathTweenMovesTheTransformAlongThePath) {
  GameObject& coin = scene.CreateObject("coin");
  Tweens::Path(coin.transform(), {Vector3(0, 0, 0), Vector3(1, 2, 0), Vector3(2, 0, 0)}, 1.0f)->SetEase(Ease::Linear);
  clock.Frames(scene, 10);
  EXPECT_NEAR(glm::length(coin.transform().Position() - Vector3(1, 2, 0)), 0.0f, 1e-3f);
  clock.Frames(scene, 10);
  EXPECT_NEAR(glm::length(coin.transform().Position() - Vector3(2, 0, 0)), 0.0f, 1e-5f);
}

}  // namespace
