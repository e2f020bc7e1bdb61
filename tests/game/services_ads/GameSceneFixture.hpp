#pragma once
// The whole game scene, composed as the window composes it, over the test advert SDK: the game's
// own levels unless told otherwise, English texts, the policy accepted in an earlier session, and
// the pointer pressed at screen points.
#include <memory>

#include "AdsFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/ads/AdsComposition.hpp"

class Item;
class Panel;

namespace AdsTesting {

class AdsGameTest : public AdsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void ComposeGame(TableSceneOptions table = {});
  // Systems a test adds to each new scene before it is composed (a store, haptics, a sound backend).
  std::function<void(Engine::Scene&)> addSystems;
  // Runs the first frame and waits for the table to be laid out and the next item to land.
  void StartAndSettle();
  // Presses on the waiting item, slides it to x and lets go, as a player launches it.
  void Shoot(float x);
  Item* WaitingItem() const;

  static bool IsShown(const Panel& panel);  // finished appearing: active, opaque, taking touches
  static bool IsTouchable(const Engine::CanvasGroup* group);

  TableSceneParts table;
  UiSceneParts ui;
  AdsSceneParts ads;
};

}  // namespace AdsTesting
