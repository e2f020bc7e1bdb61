#pragma once
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace Engine {

class ToggleGroup;

// An on/off switch: a click flips it. onValueChanged hears the new state only when it changes.
// The optional graphic (a check mark) is enabled exactly while the toggle is on. In a group
// (ToggleGroup) at most one member is on, and without allowSwitchOff exactly one once one was.
class Toggle : public Selectable {
 public:
  UIEvent<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* Group() const { return group_.Get(); }
  // Joins a group (leaving the one before); null leaves it. A member joining while on turns the
  // group's other members off.
  void SetGroup(ToggleGroup* group);

 protected:
  void Awake() override { UpdateGraphic(); }
  void OnDestroy() override;
  void OnClick(const PointerEvent&) override { SetIsOn(!isOn_); }

 private:
  friend class ToggleGroup;
  void ForceOff();  // the group turned it off for another member
  void UpdateGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace Engine
