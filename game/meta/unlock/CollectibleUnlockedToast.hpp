#pragma once
#include "game/ui/Panel.hpp"

struct CollectibleUnlocked;

// A short notice whenever a collectible is unlocked: shown, kept for showDuration, hidden. A second
// unlock while it shows plays the show again and starts the wait anew.
class CollectibleUnlockedToast : public Panel {
 public:
  float showDuration = 3.0f;

  void OnCollectibleUnlocked(const CollectibleUnlocked& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnShow() override;
};
