#pragma once
#include "game/ui/ProgressBar.hpp"
#include "game/ui/UIAnimation.hpp"

struct SavableChanged;

// The reward-progress meter (0 to 100): follows the saved value and shakes while it is full, so a
// full meter is noticed. The shake starts or stops when the bar has reached the saved value, and
// also on the first frame, so a meter full since an earlier session shakes at once.
//
// Compose the shake animation before the bar: first-frame hooks run in creation order, and the
// animation's own first frame stops it.
class RewardProgressBar : public ProgressBar {
 public:
  static constexpr int FullProgress = 100;

  Engine::Ref<UIAnimation> shakeAnimation;

  void OnSavableChanged(const SavableChanged& record);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnAnimationFinished() override;

 private:
  static int SavedProgress();
};
