#pragma once
// The whole game scene headless, composed as the window composes it (see MetaFixture.hpp and
// tests/support/GameSceneTest.hpp): the game's own levels unless told otherwise, the policy accepted
// in an earlier session, the game's collection, no adverts (no service keys), and the finger.
#include <functional>

#include "MetaFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/meta/collection/CollectionPanel.hpp"
#include "game/meta/unlock/UnlockRandomCollectibleButton.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/economy/EconomyScene.hpp"

class Dino;
class Item;

namespace MetaTesting {

// ComposeGame, RunUntil, TapOn, WaitingItem, Shoot, IsShown and IsHidden come from GameSceneTest.
class EconomyGameTest : public MetaTest {
 protected:
  void SetUp() override;
  void FindParts() override;

  // Runs the first frame and waits for the table to be laid out and the home panel to offer play.
  void StartAndSettle();
  // Taps the home panel's collection button and waits for the panel to be shown.
  void OpenCollection();

  // The tiles of a section, in order.
  std::vector<CollectionElement*> Tiles(CollectibleType type) const;
  CollectionElement* Featured() const { return economy.panel ? economy.panel->featuredElement.Get() : nullptr; }
  // Whether the featured view shows this collectible with its picture.
  bool FeaturedShows(const std::string& id) const;
  Dino* CurrentDino() const;
  Collectible* Find(const std::string& id) const { return Collection::Instance()->Find(id); }

  EconomySceneParts economy;
};

}  // namespace MetaTesting
