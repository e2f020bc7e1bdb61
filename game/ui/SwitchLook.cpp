#include "game/ui/SwitchLook.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"

void SwitchLook::Start() {
  // The first look is the toggle's state as it stands, without a slide.
  if (const Engine::Toggle* t = toggle.Get()) place_ = t->IsOn() ? 1.0f : 0.0f;
  Show();
}

void SwitchLook::LateUpdate() {
  const Engine::Toggle* t = toggle.Get();
  if (!t) return;
  const float target = t->IsOn() ? 1.0f : 0.0f;
  if (place_ == target) return;
  const float step = slideSeconds > 0.0f ? Engine::Time::UnscaledDeltaTime() / slideSeconds : 1.0f;
  place_ = target > place_ ? std::min(target, place_ + step) : std::max(target, place_ - step);
  Show();
}

void SwitchLook::Show() {
  if (Engine::RectTransform* k = knob.Get())
    k->SetAnchoredPosition(Engine::Vector2((place_ - 0.5f) * travel, k->AnchoredPosition().y));
  if (Engine::Image* i = track.Get()) i->color = place_ >= 0.5f ? onColor : offColor;
}
