#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/CanvasGroup.hpp"

// Base of every screen: owns one content group and shows or hides it with a short fade and scale,
// then runs a hook. Show and Hide are the only way other code shows or hides a panel.
//
// While a show or hide runs, the content takes no touches; OnShow lets it take them again, OnHide
// deactivates it. The hooks run when the animation completes in the tween step (also for a zero-length
// one, so never inside Show or Hide themselves), or when a following Show/Hide completes an animation
// still running. Every panel starts hidden: its first frame hides it without animation.
//
// Subclasses: an override of OnShow/OnHide calls the base first; an override of Show calls the base
// before or after its own preparation; an override of Start runs the base (or hides itself) first.
class Panel : public Engine::Component {
 public:
  Engine::Ref<Engine::CanvasGroup> content;  // the group shown and hidden; its blocksRaycasts is the touch flag
  float animationDuration = 0.25f;           // seconds
  bool useFadeAnimation = true;
  bool useScaleAnimation = true;
  float scaleOvershoot = 1.0f;  // of the OutBack / InBack ease

  virtual void Show(bool shouldAnimate);
  virtual void Hide(bool shouldAnimate);

  bool WasShown() const { return wasShown; }
  const std::shared_ptr<Engine::Sequence>& AnimationSequence() const { return animationSequence; }

 protected:
  void Start() override;  // the first-frame handler
  virtual void OnShow();
  virtual void OnHide();

  // Set by every Show and never cleared here (a subclass can tell its first-frame hide from later ones).
  bool wasShown = false;
  std::shared_ptr<Engine::Sequence> animationSequence;

 private:
  void Animate(float alpha, float scale, Engine::Ease ease, bool shouldAnimate, void (Panel::*hook)());
};
