#include <gtest/gtest.h>

#include "DinoFixture.hpp"
#include "engine/ui/Slider.hpp"
#include "game/gameplay/spawner/ItemsSpawner.hpp"
#include "game/presentation/health/HealthBarFeel.hpp"

namespace {
using namespace DinoTesting;
using A = DinoAnimations;

// The bar on its own (always under an active holder), on the table with no items built.
class HealthTest : public DinoTest {
 protected:
  void SetUpLevel(GameType type, int shots = -1) {
    ComposeTable(MakeLevel([&](CustomLevel& l) {
      l.gameType = type;
      l.numberOfShots = shots;
    }));
    table.spawner->items.clear();
    health = &AddHealthBar();
    Frames(2);  // spawned; the dinosaur rests from its first frame
    spawnedAt = log->First("LevelSpawned");
  }
  void StartLevel() {
    RequestPlay();
    Seconds(1.2f);  // past the greeting
  }
  float Value() const { return health->healthSlider->Value(); }
  void SetValue(float v) { health->healthSlider->SetValue(v); }

  Health* health = nullptr;
  double spawnedAt = 0.0;
};

struct DrainCase {
  float rate;
  double seconds;  // from a full bar to HealthIsOver
};

class Drain : public HealthTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(Drain, AFullBarEmptiesInFortySecondsDividedByTheRate) {
  SetUpLevel(GameType::WithHealth);
  game->healthReductionRate = GetParam().rate;
  ASSERT_TRUE(RunUntil([&] { return log->Count("HealthIsOver") == 1; }, 60.0f));
  EXPECT_NEAR(log->First("HealthIsOver") - spawnedAt, GetParam().seconds, 0.05);
  EXPECT_EQ(Value(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Health, Drain, ::testing::Values(DrainCase{1.0f, 40.0}, DrainCase{2.0f, 20.0}),
                         [](const auto& info) { return "rate" + std::to_string(static_cast<int>(info.param.rate)); });

TEST_F(HealthTest, AnEmptyBarIsAnnouncedOncePerEmptyingAndARevivedBarDrainsAgainFromHalf) {
  SetUpLevel(GameType::WithHealth);
  ASSERT_TRUE(RunUntil([&] { return log->Count("HealthIsOver") == 1; }, 45.0f));
  Seconds(3.0f);
  EXPECT_EQ(log->Count("HealthIsOver"), 1) << "staying empty announces nothing more";

  DinoRevived(0.5f).Invoke();
  EXPECT_FLOAT_EQ(Value(), 0.5f);
  const double revivedAt = Now();
  ASSERT_TRUE(RunUntil([&] { return log->Count("HealthIsOver") == 2; }, 25.0f)) << "empty again";
  EXPECT_NEAR(log->Last("HealthIsOver") - revivedAt, 20.0, 0.05);
}

struct FeedCase {
  float before;
  float after;
};

class Feeding : public HealthTest, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(Feeding, AnItemEatenRefillsAQuarterUpToTheFullBar) {
  SetUpLevel(GameType::WithHealth);
  SetValue(GetParam().before);
  Eat().Invoke();
  EXPECT_NEAR(Value(), GetParam().after, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Health, Feeding,
                         ::testing::Values(FeedCase{0.5f, 0.75f}, FeedCase{0.9f, 1.0f}, FeedCase{0.0f, 0.25f}),
                         [](const auto& info) {
                           return "from" + std::to_string(static_cast<int>(info.param.before * 100));
                         });

// The definition's own type decides whether the bar shows; the controller's type whether emptying loses.
struct VisibilityCase {
  const char* what;
  GameType type;
  int shots;
  bool shown;
  bool emptyLoses;
};

class BarVisibility : public HealthTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(BarVisibility, TheBarShowsInHealthLevelsOnly) {
  const VisibilityCase& c = GetParam();
  SetUpLevel(c.type, c.shots);
  EXPECT_EQ(health->gameObject().ActiveSelf(), c.shown) << c.what;
  StartLevel();
  const float before = Value();
  Seconds(2.0f);
  EXPECT_EQ(Value() < before, c.shown) << c.what << ": drains only while shown";
  health->healthSlider->SetValue(0.0f);
  Frames(1);
  EXPECT_EQ(log->Count("LevelLoss"), c.emptyLoses ? 1 : 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Health, BarVisibility,
                         ::testing::Values(VisibilityCase{"a health level", GameType::WithHealth, -1, true, true},
                                           VisibilityCase{"a classic level", GameType::Classic, -1, false, false},
                                           VisibilityCase{"a shot level", GameType::WihtShots, 5, false, false},
                                           VisibilityCase{"a health level with a shot count", GameType::WithHealth, 5,
                                                          true, false}),
                         [](const auto& info) { return CaseName(info.param.what); });

// Presses in a health level: a heal of 0.2 at most every 10 s, and the dinosaur shows which it was.
TEST_F(HealthTest, APressHealsOnceInTenSecondsAndTheDinosaurShowsWhetherItHealed) {
  SetUpLevel(GameType::WithHealth);
  StartLevel();
  SetValue(0.5f);
  const double first = Now();
  PressDino();
  ASSERT_EQ(log->Count("TouchingDino"), 1);
  EXPECT_TRUE(Health::isTouchHeal);
  EXPECT_NEAR(Value(), 0.7f, 0.002f) << "0.2 healed (less two frames of drain)";
  EXPECT_EQ(Shown(), A::Dino_Happy);

  Seconds(5.0f - static_cast<float>(Now() - first));
  const float before = Value();
  PressDino();
  ASSERT_EQ(log->Count("TouchingDino"), 2);
  EXPECT_FALSE(Health::isTouchHeal);
  EXPECT_NEAR(Value(), before, 0.002f) << "cooling down: nothing healed";
  EXPECT_EQ(Shown(), A::Stun);

  Seconds(10.1f - static_cast<float>(Now() - first));
  const float later = Value();
  PressDino();
  EXPECT_TRUE(Health::isTouchHeal) << "10 s after the first";
  EXPECT_NEAR(Value(), later + 0.2f, 0.002f);
  EXPECT_EQ(Shown(), A::Dino_Happy);
}

TEST_F(HealthTest, TwoPressesHalfASecondApartBothReactAndEachReturnsToIdleInTurn) {
  SetUpLevel(GameType::WithHealth);
  StartLevel();
  const double first = Now();
  PressDino();
  ASSERT_EQ(Shown(), A::Dino_Happy);
  Seconds(0.5f - static_cast<float>(Now() - first));
  PressDino();
  ASSERT_EQ(log->Count("TouchingDino"), 2) << "the happy dinosaur is still at rest as far as presses go";
  EXPECT_EQ(Shown(), A::Stun);
  // The first press's routine ends at 1.0 s and writes idle over the stun; the second ends at 1.5 s.
  std::vector<std::pair<double, DinoAnimations>> seen;
  while (Now() - first < 1.7) {
    Frames(1);
    seen.push_back({Now() - first, Shown()});
  }
  auto at = [&](double t) {
    DinoAnimations v = A::None;
    for (const auto& [time, shown] : seen)
      if (time <= t) v = shown;
    return v;
  };
  EXPECT_EQ(at(0.95), A::Stun);
  EXPECT_EQ(at(1.1), A::IdleA);
  EXPECT_EQ(CurrentDino()->state, DinoState::Idle);
}

}  // namespace

namespace DinoTesting {
namespace {

// The bar's scale over a second, and the fill's colour at the end.
struct BarLook {
  float largest = 0.0f, smallest = 10.0f;
  Engine::Color fill;
};

class HealthBarLook : public HealthTest {
 protected:
  BarLook Watch(float seconds) {
    BarLook look;
    const int frames = static_cast<int>(seconds / clock.frameSeconds);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const float s = health->transform().localScale.x;
      look.largest = std::max(look.largest, s);
      look.smallest = std::min(look.smallest, s);
    }
    look.fill = Feel()->fill->color;
    return look;
  }
  HealthBarFeel* Feel() const { return health->gameObject().GetComponent<HealthBarFeel>(); }
};

TEST_F(HealthBarLook, ALowBarPulsesRedAndAFullOneStaysStillAndGreen) {
  SetUpLevel(GameType::WithHealth);
  StartLevel();
  ASSERT_NE(Feel(), nullptr);
  SetValue(0.9f);
  const BarLook calm = Watch(1.0f);
  EXPECT_FLOAT_EQ(calm.largest, 1.0f);
  EXPECT_FLOAT_EQ(calm.smallest, 1.0f);
  EXPECT_GT(calm.fill.g, calm.fill.r) << "green";
  SetValue(0.12f);
  const BarLook hungry = Watch(1.0f);
  EXPECT_GT(hungry.largest, 1.05f) << "it beats";
  EXPECT_LT(hungry.smallest, 1.01f) << "and relaxes between beats";
  EXPECT_GT(hungry.fill.r, hungry.fill.g) << "red";
}

TEST_F(HealthBarLook, APressThatHealsPopsTheBarAndOneThatDoesNotLeavesItStill) {
  SetUpLevel(GameType::WithHealth);
  StartLevel();
  SetValue(0.6f);
  Frames(2);
  PressDino();
  ASSERT_TRUE(Health::isTouchHeal);
  const BarLook healed = Watch(0.3f);
  EXPECT_GT(healed.largest, 1.08f) << "the refill shows";
  Seconds(1.0f);
  PressDino();  // cooling down: no heal
  ASSERT_FALSE(Health::isTouchHeal);
  const BarLook refused = Watch(0.3f);
  EXPECT_FLOAT_EQ(refused.largest, 1.0f);
}

}  // namespace
}  // namespace DinoTesting
