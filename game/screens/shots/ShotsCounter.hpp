#pragma once
#include "engine/core/Component.hpp"
#include "game/ui/Counter.hpp"

struct LevelSpawned;
struct ChangeNumberShots;

// The shot count in the HUD: shown only in levels with a shot limit, updated after every launch
// and when a revive grants extra shots.
class ShotsCounter : public Engine::Component {
 public:
  void OnLevelSpawned(const LevelSpawned& record);
  void OnChangeNumberShots(const ChangeNumberShots& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Counter> counter;  // found among the children on creation
};
