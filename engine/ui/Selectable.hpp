#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace Engine {

class Graphic;

// Where the pointer is, for the controls' handlers. Screen pixels, origin bottom-left, y up.
struct PointerEvent {
  Vector2 position{0.0f};
  Vector2 pressPosition{0.0f};  // where this press began
  Vector2 delta{0.0f};          // movement since the last event of this press
};

// Base of the controls the UI event system talks to. A press lands on the nearest control at or
// above the topmost graphic under the pointer (a control's own graphics and the graphics of its
// children all count as that control).
class Selectable : public Component {
 public:
  bool interactable = true;

  // Tints the target graphic shows for the control's state (multiplied into its colour when drawn).
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // The graphic the tint applies to; none: the first graphic on the control's own object.
  Ref<Graphic> targetGraphic;

  // The control reacts to presses now: its own flag, enabled on an active object, and no canvas
  // group above forbids interaction.
  bool IsInteractable() const;
  // A press began on it and has not ended.
  bool IsPressed() const { return pressed_; }
  Color CurrentTint() const;
  Graphic* TargetGraphic() const;

  // Called by the UI event system. A press and a release both on this control, while it is
  // interactable, make a click; OnClick follows OnRelease.
  void Press(const PointerEvent& event);
  void Drag(const PointerEvent& event);
  void Release(const PointerEvent& event, bool click);

 protected:
  virtual void OnPress(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnRelease(const PointerEvent&) {}
  virtual void OnClick(const PointerEvent&) {}
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace Engine
