#include "game/ui/UICompositeAnimation.hpp"

#include "engine/core/GameObject.hpp"

void UICompositeAnimation::Awake() {
  animations.clear();
  for (UIAnimation* a : gameObject().GetComponentsInChildren<UIAnimation>(true))
    if (a != this) animations.emplace_back(a);
}

void UICompositeAnimation::Play() {
  for (const auto& a : animations)
    if (a) a->Play();
}

void UICompositeAnimation::Stop() {
  for (const auto& a : animations)
    if (a) a->Stop();
}
