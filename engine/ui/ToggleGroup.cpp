#include "engine/ui/ToggleGroup.hpp"

#include <algorithm>

#include "engine/ui/Toggle.hpp"

namespace Engine {

void ToggleGroup::Register(Toggle& toggle) {
  for (const auto& t : toggles_)
    if (t.Get() == &toggle) return;
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& t : toggles_)
    if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) on.push_back(toggle);
  return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // A copy: a listener may add or remove members while hearing its change.
  const std::vector<Ref<Toggle>> members = toggles_;
  for (const auto& t : members)
    if (Toggle* other = t.Get(); other && other != &toggle && other->IsOn()) other->ForceOff();
}

bool ToggleGroup::MayTurnOff(const Toggle& toggle) const {
  if (allowSwitchOff) return true;
  for (const auto& t : toggles_)
    if (Toggle* other = t.Get(); other && other != &toggle && other->IsOn()) return true;
  return false;
}

void ToggleGroup::SetAllTogglesOff() {
  if (!allowSwitchOff) return;
  const std::vector<Ref<Toggle>> members = toggles_;
  for (const auto& t : members)
    if (Toggle* toggle = t.Get()) toggle->SetIsOn(false);
}

void ToggleGroup::OnDestroy() {
  const std::vector<Ref<Toggle>> members = toggles_;
  for (const auto& t : members)
    if (Toggle* toggle = t.Get()) toggle->SetGroup(nullptr);
  toggles_.clear();
}

}  // namespace Engine
