#include "game/meta/currency/GainCurrencyButton.hpp"

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"
#include "game/meta/currency/Currency.hpp"
#include "game/services/localization/LocalizationManager.hpp"

void GainCurrencyButton::Awake() {
  if (Engine::Text* label = currencyGainLabel.Get())
    label->text = LocalizationManager::Format(label->text, currencyGain);
  button = gameObject().GetComponent<Engine::Button>();
  if (button) button->onClick.AddListener(this, &GainCurrencyButton::OnButtonClicked);
  Orvel::Event<AdFinished>::AddListener(this, &GainCurrencyButton::OnAdFinished);
}

void GainCurrencyButton::OnDestroy() {
  Orvel::Event<AdFinished>::RemoveListener(this, &GainCurrencyButton::OnAdFinished);
}

void GainCurrencyButton::OnEnable() {
  if (wasShown) AdLureShown(AdSourceId).Invoke();
  wasShown = true;
}

void GainCurrencyButton::OnButtonClicked() { AdRequested(AdType::Rewarded, AdSourceId, true).Invoke(); }

void GainCurrencyButton::OnAdFinished(const AdFinished& record) {
  if (record.SourceId != AdSourceId || record.AdResult != AdResult::Watched) return;
  Currency::Add(currencyGain);
}
