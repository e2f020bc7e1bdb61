#pragma once
#include "engine/core/Component.hpp"
#include "game/ui/Counter.hpp"

struct ComboMultiplierChanged;
struct LevelStarted;

// The combo multiplier: visible only from the second merge of a chain (multiplier above 1), it
// grows with each further merge and shrinks away when the player grabs the next item.
class ComboMultiplierCounter : public Engine::Component {
 public:
  void OnComboMultiplierChanged(const ComboMultiplierChanged& record);
  void OnLevelStarted(const LevelStarted& record);

  Counter* GetCounter() const { return counter.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Counter> counter;  // found among the children on creation
};
