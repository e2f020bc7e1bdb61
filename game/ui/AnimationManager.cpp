#include "game/ui/AnimationManager.hpp"

void AnimationManager::Show() {
  if (!isHide) return;
  if (animator) animator->SetTrigger("show");
  isHide = false;
}

void AnimationManager::Hide() {
  if (isHide) return;
  if (animator) animator->SetTrigger("hide");
  isHide = true;
}
