#include "game/screens/level/LevelSelectSlider.hpp"

#include <string>

#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"

void LevelSelectSlider::Awake() {
  if (slider) slider->onValueChanged.AddListener(this, &LevelSelectSlider::OnSliderValueChanged);
}

// The slider is moved to the saved level without a notification: the slider notifies only real
// changes, so waiting for "the first notification" to skip would swallow the player's first move
// whenever the slider already stood on the saved level.
void LevelSelectSlider::OnEnable() {
  const int levelNumber = GameState::Default().Get<LevelIndexSavable>()->Value() + 1;
  if (slider) slider->SetValueWithoutNotify(static_cast<float>(levelNumber));
  ShowNumber(slider ? static_cast<int>(slider->Value()) : levelNumber);
  isInitialized = true;
}

void LevelSelectSlider::OnSliderValueChanged(float value) {
  const int levelNumber = static_cast<int>(value);
  ShowNumber(levelNumber);
  if (!isInitialized) {
    isInitialized = true;
    return;
  }
  if (levelNumber < 1) return;  // a slider range starting below level 1 must not store a negative index
  GameState::Default().Get<LevelIndexSavable>()->SetValue(levelNumber - 1);
  LevelTransitionStarted().Invoke();
}

void LevelSelectSlider::ShowNumber(int levelNumber) {
  if (levelIndexLabel) levelIndexLabel->text = std::to_string(levelNumber);
}
