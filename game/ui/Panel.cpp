#include "game/ui/Panel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/UiTweens.hpp"

using namespace Engine;

void Panel::Start() { Hide(false); }

void Panel::Show(bool shouldAnimate) {
  wasShown = true;
  // An interrupted hide still runs OnHide, an interrupted show still OnShow.
  if (animationSequence) animationSequence->Complete(true);
  if (content) {
    content->gameObject().SetActive(true);
    content->alpha = useFadeAnimation ? 0.0f : 1.0f;
    content->blocksRaycasts = false;
    content->transform().localScale = Vector3(useScaleAnimation ? 0.0f : 1.0f);
  }
  Animate(1.0f, 1.0f, Ease::OutBack, shouldAnimate, &Panel::OnShow);
}

void Panel::Hide(bool shouldAnimate) {
  if (animationSequence) animationSequence->Complete(true);
  if (content) content->blocksRaycasts = false;
  Animate(useFadeAnimation ? 0.0f : 1.0f, useScaleAnimation ? 0.0f : 1.0f, Ease::InBack, shouldAnimate, &Panel::OnHide);
}

void Panel::Animate(float alpha, float scale, Ease ease, bool shouldAnimate, void (Panel::*hook)()) {
  const float d = shouldAnimate ? animationDuration : 0.0f;
  animationSequence = Tweens::Sequence();
  animationSequence->SetLink(*this);
  if (content) {
    animationSequence->Insert(0.0f, *Tweens::Fade(*content.Get(), alpha, d));
    animationSequence->Insert(0.0f, Tweens::Scale(content->transform(), scale, d)->SetEase(ease, scaleOvershoot));
  }
  animationSequence->AppendCallback([this, hook] { (this->*hook)(); });
}

void Panel::OnShow() {
  if (content) content->blocksRaycasts = true;
}

void Panel::OnHide() {
  if (content) content->gameObject().SetActive(false);
}
