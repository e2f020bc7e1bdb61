#pragma once
// The meta-game under test (see tests/support/GameSceneTest.hpp: fresh save, English texts, seeded
// generator, 0.02 s frames, the finger): an empty resource registry (no collection asset unless the
// test registers one) and an empty scene to start with.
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
#include "tests/support/GameSceneTest.hpp"
#include "tests/support/RecordLog.hpp"
#include "tests/support/SceneTestGlobals.hpp"
#include "tests/support/TestLevels.hpp"

namespace MetaTesting {

// The records of one type delivered while it lives, in delivery order.
using TestSupport::Heard;

inline int Balance() { return GameState::Default().Get<CurrencySavable>()->Value(); }
inline void SetBalance(int coins) { GameState::Default().Get<CurrencySavable>()->SetValue(coins); }
inline std::string Skin() { return GameState::Default().Get<DinoSkeenSavable>()->Value().value_or("<null>"); }

class MetaTest : public TestSupport::GameSceneTest<> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Engine::Resources::ClearRegistryForTests();
    Collection::ResetForTests();
    scene = std::make_unique<Engine::Scene>();
  }
  void TearDown() override {
    scene.reset();
    Engine::Resources::ClearRegistryForTests();
    Collection::ResetForTests();
    GameSceneTest::TearDown();
  }

  // Registers the one collection asset: collectibles with these ids and types, in this order
  // (without templates: enough for everything but the preview pictures).
  std::shared_ptr<DinoCollection> RegisterCollection(
      const std::vector<std::pair<std::string, CollectibleType>>& items) {
    auto collection = std::make_shared<DinoCollection>();
    for (const auto& [id, type] : items) collection->ItemTemplates.push_back(std::make_shared<Collectible>(id, type));
    Engine::Resources::RegisterAsset<Collection>("Collection/Test", collection);
    Collection::ResetForTests();
    return collection;
  }
};

}  // namespace MetaTesting
