#pragma once
// The whole game scene headless, composed as the window composes it: the game's own levels unless
// told otherwise, a fresh in-memory save with the policy accepted in an earlier session, English
// texts, no adverts (no service keys), the pointer pressed at screen points.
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

class EconomyGameTest : public MetaTest {
 protected:
  void SetUp() override;

  void ComposeGame(TableSceneOptions table = {});
  // Runs the first frame and waits for the table to be laid out and the home panel to offer play.
  void StartAndSettle();
  bool RunUntil(const std::function<bool()>& done, float maxSeconds);
  // Presses and releases the pointer on the centre of a UI element (two frames).
  void TapOn(const Engine::GameObject& element);
  void TapOn(const Engine::Component& element) { TapOn(element.gameObject()); }
  template <class T>
  void TapOn(const Engine::Ref<T>& element) {
    ASSERT_TRUE(element) << "no such element";
    TapOn(element->gameObject());
  }
  // Taps the home panel's collection button and waits for the panel to be shown.
  void OpenCollection();
  Item* WaitingItem() const;
  void Shoot(float x);

  static bool IsShown(const Panel& panel);
  static bool IsHidden(const Panel& panel);
  // The tiles of a section, in order.
  std::vector<CollectionElement*> Tiles(CollectibleType type) const;
  CollectionElement* Featured() const { return economy.panel ? economy.panel->featuredElement.Get() : nullptr; }
  // Whether the featured view shows this collectible with its picture.
  bool FeaturedShows(const std::string& id) const;
  Dino* CurrentDino() const;
  Collectible* Find(const std::string& id) const { return Collection::Instance()->Find(id); }

  TableSceneParts table;
  UiSceneParts ui;
  EconomySceneParts economy;
};

}  // namespace MetaTesting
