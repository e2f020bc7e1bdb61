#include "game/ui/UIAnimation.hpp"

void UIAnimation::Start() {
  if (autoPlay) {
    Play();
  } else {
    Stop();
  }
}
