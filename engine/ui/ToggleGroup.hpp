#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace Engine {

class Toggle;

// Makes its toggles exclusive: turning one on turns the one that was on off (each hears its own
// change). Unless allowSwitchOff, the toggle that is on cannot be turned off by a click or by
// SetIsOn(false): one stays on, as tabs need.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // The toggles of the group that are on.
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  // Turns every toggle off, notifying, when switching off is allowed.
  void SetAllTogglesOff();

  // Kept by Toggle::SetGroup.
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // A member turned on: the others are turned off.
  void NotifyToggleOn(Toggle& toggle);
  // Whether the member may turn off now.
  bool MayTurnOff(const Toggle& toggle) const;

 protected:
  void OnDestroy() override;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
