#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/framework/types/CollectibleType.hpp"

// A tab of the collection panel: its toggle (in the tabs' exclusive group) turning on switches the
// panel to the section of its type. The Currency tab starts on.
class CollectionTab : public Engine::Component {
 public:
  CollectibleType type = CollectibleType::Currency;
  Engine::Toggle* Toggle() const { return toggle.Get(); }

  void OnToggleValueChanged(bool isOn);

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Toggle> toggle;
};
