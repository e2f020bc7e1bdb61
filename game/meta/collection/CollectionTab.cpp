#include "game/meta/collection/CollectionTab.hpp"

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"

void CollectionTab::Awake() {
  toggle = gameObject().GetComponentInChildren<Engine::Toggle>(true);
  Engine::Toggle* t = toggle.Get();
  if (!t) return;
  // Before the handler is registered: the starting tab publishes nothing.
  if (type == CollectibleType::Currency) t->SetIsOn(true);
  t->onValueChanged.AddListener(this, &CollectionTab::OnToggleValueChanged);
}

void CollectionTab::OnToggleValueChanged(bool isOn) {
  if (isOn) CollectionSectionChanged(type).Invoke();
}
