#pragma once
#include <vector>

#include "game/ui/UIAnimation.hpp"

// Plays and stops, as one, every other UI animation on its object and below it (inactive ones too),
// gathered when it is created. Its own playing flag is left alone.
class UICompositeAnimation : public UIAnimation {
 public:
  void Play() override;
  void Stop() override;
  const std::vector<Engine::Ref<UIAnimation>>& Animations() const { return animations; }

 protected:
  void Awake() override;

  std::vector<Engine::Ref<UIAnimation>> animations;
};
