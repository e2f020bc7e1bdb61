#include "game/services/localization/LocalizeText.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/framework/events/Records.hpp"
#include "game/services/localization/LocalizationManager.hpp"

void LocalizeText::OnEnable() {
  Localize();
  Orvel::Event<LocalizationChanged>::AddListener(this, &LocalizeText::OnLocalizationChanged);
}

void LocalizeText::OnDisable() {
  Orvel::Event<LocalizationChanged>::RemoveListener(this, &LocalizeText::OnLocalizationChanged);
}

void LocalizeText::OnLocalizationChanged(const LocalizationChanged&) { Localize(); }

void LocalizeText::Localize() {
  auto* label = gameObject().GetComponent<Engine::Text>();
  if (!label) return;
  if (!key) {
    if (label->text.empty()) return;
    key = label->text;
  }
  label->text = LocalizationManager::Localize(*key);
}
