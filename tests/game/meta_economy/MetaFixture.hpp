#pragma once
// The meta-game under test: a fresh in-memory save, English texts, a seeded generator, an empty
// resource registry (no collection asset unless the test registers one) and a scene stepped by a
// fixed frame of 0.02 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/resources/Resources.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/meta/collection/Collection.hpp"
#include "tests/support/SceneTestGlobals.hpp"
#include "tests/support/TestLevels.hpp"

namespace MetaTesting {

// The records of one type delivered while it lives, in delivery order.
template <class T>
class Heard {
 public:
  Heard() { Orvel::Event<T>::AddListener(this, &Heard::On); }
  ~Heard() { Orvel::Event<T>::RemoveListener(this, &Heard::On); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;

  std::vector<std::shared_ptr<const T>> all;
  int Count() const { return static_cast<int>(all.size()); }
  const T& Back() const { return *all.back(); }
  void Clear() { all.clear(); }

 private:
  void On(const T&) { all.push_back(Orvel::Event<T>::Last()); }
};

inline int Balance() { return GameState::Default().Get<CurrencySavable>()->Value(); }
inline void SetBalance(int coins) { GameState::Default().Get<CurrencySavable>()->SetValue(coins); }
inline std::string Skin() { return GameState::Default().Get<DinoSkeenSavable>()->Value().value_or("<null>"); }

class MetaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestSupport::ResetSceneTestGlobals();
    Engine::Resources::ClearRegistryForTests();
    Collection::ResetForTests();
    scene = std::make_unique<Engine::Scene>();
  }
  void TearDown() override {
    scene.reset();
    Engine::Resources::ClearRegistryForTests();
    Collection::ResetForTests();
    TestSupport::RestoreSceneTestGlobals();
  }

  // Registers the one collection asset: collectibles with these ids and types, in this order
  // (without templates: enough for everything but the preview pictures).
  std::shared_ptr<DinoCollection> RegisterCollection(const std::vector<std::pair<std::string, CollectibleType>>& items) {
    auto collection = std::make_shared<DinoCollection>();
    for (const auto& [id, type] : items) collection->ItemTemplates.push_back(std::make_shared<Collectible>(id, type));
    Engine::Resources::RegisterAsset<Collection>("Collection/Test", collection);
    Collection::ResetForTests();
    return collection;
  }

  void Frames(int count) { clock.Frames(*scene, count); }
  void Seconds(float seconds) { clock.Seconds(*scene, seconds); }

  Engine::TestClock clock{0.02f};
  std::unique_ptr<Engine::Scene> scene;
};

}  // namespace MetaTesting
