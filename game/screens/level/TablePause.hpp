#pragma once
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/physics/Rigidbody.hpp"

struct PauseToggled;

// Freezes the table while a level-flow panel covers it (PauseToggled): every moving body stops
// where it is and every animator outside the UI holds its pose; on resume they carry on with the
// motion they had. Time itself keeps running, because the panels, counters and coin animations
// shown during the pause run on game time.
//
// Bodies that were already kinematic (the waiting item, a landed shot) are left alone, and anything
// created during the pause (the next level's items) is not frozen.
class TablePause : public Engine::Component {
 public:
  bool IsPaused() const { return isPaused; }

  void OnPauseToggled(const PauseToggled& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct FrozenBody {
    Engine::Ref<Engine::Rigidbody> body;
    Engine::Vector3 velocity;
    Engine::Vector3 angularVelocity;
  };
  struct FrozenAnimator {
    Engine::Ref<Engine::Animator> animator;
    float speed;
  };
  void Freeze();
  void Resume();

  bool isPaused = false;
  std::vector<FrozenBody> bodies;
  std::vector<FrozenAnimator> animators;
};
