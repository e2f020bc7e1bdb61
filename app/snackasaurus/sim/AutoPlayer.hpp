#pragma once
#include <cstddef>
#include <vector>

#include "app/snackasaurus/sim/AimChooser.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "game/scene/TableScene.hpp"

class Health;
class Item;

namespace Sim {

// A player's finger on the table. Before each frame it feeds the engine pointer, as a touch screen
// would: once the waiting item has landed and the table has settled a little, it presses on the item,
// slides it to the chosen x over a few frames, holds it there until the item has followed, and lets
// go; in health levels it also taps the resting dinosaur now and then, which heals it. It never
// changes the game's components: everything goes through the pointer, as a finger does, and it reads
// only what a player sees (the items, the health bar, the dinosaur's mood).
class AutoPlayer {
 public:
  struct Pacing {
    int slideFrames = 8;             // frames the finger takes to slide the item to its x
    int holdFrames = 2;              // frames it then stays, so the kinematic move lands
    float minSettleSeconds = 0.25f;  // after the waiting item has landed
    float maxSettleSeconds = 4.0f;   // after a release, the player stops waiting for the table
    float settledSpeed = 0.15f;      // the table counts as settled when nothing moves faster
    // In health levels the player taps the resting dinosaur, which heals it a little now and then.
    float tapDinosaurBelowHealth = 0.85f;
    float tapDinosaurEverySeconds = 10.5f;
  };

  AutoPlayer(const TableSceneParts& parts, Pacing pacing);
  explicit AutoPlayer(const TableSceneParts& parts) : AutoPlayer(parts, Pacing{}) {}

  // Feeds the pointer for the coming frame.
  void BeforeFrame();
  // No more launches: a press in progress is finished, no new one begins.
  void StopLaunching() { launching_ = false; }
  // Releases made so far.
  int Releases() const { return releases_; }

  // The waiting next item, once it has landed; null otherwise.
  Item* LandedWaitingItem() const;
  // What the player sees of the table, and whether it has settled.
  std::vector<TableItem> TableView(const Item* except) const;
  static TableItem ViewOf(const Item& item);
  bool TableSettled(const Item* except) const;
  // The launch the chooser makes for an item waiting now.
  Aim ChooseFor(const Item& waiting) const;
  // The dinosaur's health bar as shown, 0..1; 1 when the level has none.
  float HealthShown() const;

 private:
  enum class Phase { Waiting, Pressed, Sliding, Holding, TappingDinosaur };
  // Where each item lay when a launch was chosen: the next launch compares, and a launch that changed
  // nothing marks its x as one to avoid until the table changes.
  struct Seen {
    int instanceId;
    float x, z;
  };
  std::vector<Seen> Snapshot(const Item* except) const;
  void RememberOutcomeOfLastLaunch(const Item* waiting);

  Engine::Vector2 PointerForX(float x) const;
  Engine::Vector2 PressPointOf(const Item& item) const;
  void TryPress();
  bool TryTapDinosaur(double now);
  void LetGo();

  TableSceneParts parts_;
  Pacing pacing_;
  Phase phase_ = Phase::Waiting;
  bool launching_ = true;
  int frameInPhase_ = 0;
  Engine::Vector2 slideFrom_{0.0f}, slideTo_{0.0f};
  double lastReleaseTime_ = -1e9;
  double lastDinosaurTap_ = -1e9;
  double landedSince_ = -1.0;
  const Item* landedItem_ = nullptr;
  int releases_ = 0;
  std::vector<Seen> beforeLastLaunch_;
  float lastLaunchX_ = 0.0f;
  bool lastLaunchKnown_ = false;
  std::vector<float> deadLanes_;
  mutable Engine::Ref<Health> healthBar_;  // found on first use
};

}  // namespace Sim
