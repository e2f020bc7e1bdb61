#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

// The developer's level jump: the slider counts levels from 1; moving it makes that level the saved
// one and respawns it at once (LevelTransitionStarted).
class LevelSelectSlider : public Engine::Component {
 public:
  Engine::Ref<Engine::Slider> slider;
  Engine::Ref<Engine::Text> levelIndexLabel;

  void OnSliderValueChanged(float value);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowNumber(int levelNumber);
  bool isInitialized = false;
};
