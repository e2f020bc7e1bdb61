#include "engine/ui/Toggle.hpp"

#include "engine/ui/ToggleGroup.hpp"

namespace Engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  ToggleGroup* group = group_.Get();
  if (!on && group && !group->MayTurnOff(*this)) return;
  SetIsOnWithoutNotify(on);
  // The others turn off after this one turned on, so listeners see the new tab first.
  onValueChanged.Invoke(on);
  if (on && group) group->NotifyToggleOn(*this);
}

void Toggle::ForceOff() {
  if (!isOn_) return;
  SetIsOnWithoutNotify(false);
  onValueChanged.Invoke(false);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_.Reset(group);
  if (!group) return;
  group->Register(*this);
  if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
  group_.Reset(nullptr);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace Engine
