#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/resources/Resources.hpp"
#include "game/framework/singletons/AssetSingleton.hpp"
#include "game/framework/singletons/FloatRange.hpp"
#include "game/framework/singletons/IntRange.hpp"
#include "game/framework/singletons/SceneSingleton.hpp"

namespace {

class Controller : public SceneSingleton<Controller> {
 public:
  Controller() : serial(++made) {}
  const int serial;
  static inline int made = 0;
};

TEST(SceneSingletonTest, NoneIsNotCachedAndALaterOneIsFound) {
  Engine::Scene scene;
  EXPECT_EQ(Controller::Instance(), nullptr);
  auto* controller = scene.CreateObject("Game").AddComponent<Controller>();
  EXPECT_EQ(Controller::Instance(), controller);
}

TEST(SceneSingletonTest, InactiveObjectsDoNotCount) {
  Engine::Scene scene;
  auto& object = scene.CreateObject("Game");
  object.AddComponent<Controller>();
  object.SetActive(false);
  EXPECT_EQ(Controller::Instance(), nullptr);
}

TEST(SceneSingletonTest, AfterAReloadTheNewComponentIsReturned) {
  Engine::Scene scene;
  scene.SetComposer([](Engine::Scene& s) { s.CreateObject("Game").AddComponent<Controller>(); });
  scene.Compose();
  Controller* first = Controller::Instance();
  ASSERT_NE(first, nullptr);
  const int firstSerial = first->serial;
  EXPECT_EQ(Controller::Instance(), first);

  scene.Reload();
  Controller* second = Controller::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->serial, firstSerial);
  EXPECT_EQ(scene.FindObjectsOfType<Controller>(), std::vector<Controller*>{second});
}

TEST(SceneSingletonTest, TwoComponentsFailUntilOneIsGone) {
  Engine::Scene scene;
  scene.CreateObject("A").AddComponent<Controller>();
  auto& b = scene.CreateObject("B");
  b.AddComponent<Controller>();
  EXPECT_THROW(Controller::Instance(), std::logic_error);
  EXPECT_THROW(Controller::Instance(), std::logic_error);
  scene.Destroy(b);
  EXPECT_NE(Controller::Instance(), nullptr);
}

TEST(SceneSingletonTest, ADestroyedCachedComponentIsNotReturned) {
  Engine::Scene scene;
  auto& object = scene.CreateObject("Game");
  object.AddComponent<Controller>();
  ASSERT_NE(Controller::Instance(), nullptr);
  scene.Destroy(object);
  EXPECT_EQ(Controller::Instance(), nullptr);
}

class Keys : public AssetSingleton<Keys> {};
class SpecialKeys : public Keys {};
class Collection : public AssetSingleton<Collection> {};

TEST(AssetSingletonTest, FoundLazilyKeptAndTwoFail) {
  Engine::Resources::ClearRegistryForTests();
  EXPECT_EQ(Keys::Instance(), nullptr);
  auto keys = std::make_shared<SpecialKeys>();  // a derived class counts
  Engine::Resources::RegisterAsset("KeyManagement/Keys", keys);
  EXPECT_EQ(Keys::Instance(), keys.get());

  Engine::Resources::RegisterAsset("KeyManagement/More", std::make_shared<Keys>());
  EXPECT_EQ(Keys::Instance(), keys.get());  // the asset cache is never invalidated
  Keys::ResetForTests();
  EXPECT_THROW(Keys::Instance(), std::logic_error);

  EXPECT_EQ(Collection::Instance(), nullptr);
  Engine::Resources::ClearRegistryForTests();
  Keys::ResetForTests();
}

TEST(RangeTest, IntRangeExcludesItsMax) {
  Engine::Random::Seed(1234);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(IntRange(3, 5).RandomValue());
  EXPECT_EQ(seen, (std::set<int>{3, 4}));
  EXPECT_EQ(IntRange(4, 4).RandomValue(), 4);
}

TEST(RangeTest, FloatRangeIncludesBothEnds) {
  Engine::Random::Seed(1234);
  // A range one step wide: an inclusive draw lands on either end, often.
  const float low = 1.0f, high = std::nextafter(1.0f, 2.0f);
  std::set<float> seen;
  for (int i = 0; i < 200; ++i) seen.insert(FloatRange(low, high).RandomValue());
  EXPECT_EQ(seen, (std::set<float>{low, high}));
  for (int i = 0; i < 1000; ++i) {
    const float v = FloatRange(1.0f, 2.0f).RandomValue();
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 2.0f);
  }
  EXPECT_EQ(FloatRange(2.0f, 2.0f).RandomValue(), 2.0f);
  EXPECT_EQ(FloatRange(1.0f, 2.0f).Max(), 2.0f);
}

}  // namespace
