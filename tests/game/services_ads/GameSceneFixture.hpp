#pragma once
// The whole game scene, composed as the window composes it, over the test advert SDK (see
// AdsFixture.hpp and tests/support/GameSceneTest.hpp): the game's own levels unless told otherwise,
// English texts, the policy accepted in an earlier session, and the finger.
#include <memory>

#include "AdsFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/ads/AdsComposition.hpp"

class Item;
class Panel;

namespace AdsTesting {

// ComposeGame, StartAndSettle, Shoot, WaitingItem, IsShown and IsTouchable come from GameSceneTest;
// `addSystems` adds what a test wants in each new scene (a store, haptics, a sound backend).
class AdsGameTest : public AdsTest {
 protected:
  void SetUp() override;
  void FindParts() override;

  AdsSceneParts ads;
};

}  // namespace AdsTesting
