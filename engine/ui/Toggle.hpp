#pragma once
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace Engine {

// An on/off switch: a click flips it. onValueChanged hears the new state only when it changes.
// The optional graphic (a check mark) is enabled exactly while the toggle is on.
class Toggle : public Selectable {
 public:
  UIEvent<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

 protected:
  void Awake() override { UpdateGraphic(); }
  void OnClick(const PointerEvent&) override { SetIsOn(!isOn_); }

 private:
  void UpdateGraphic();
  bool isOn_ = false;
};

}  // namespace Engine
