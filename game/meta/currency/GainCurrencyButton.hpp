#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

struct AdFinished;

// Grants currencyGain coins for a watched rewarded advert. Every click asks for one advert (it does
// not wait for the answer), and only a "Watched" answer to its own source pays. Each time it shows
// again after the first, it counts one exposure of the offer (AdLureShown).
class GainCurrencyButton : public Engine::Component {
 public:
  static constexpr const char* AdSourceId = "GainCurrency";

  int currencyGain = 100;
  // Its text is a format key whose "{0}" receives currencyGain.
  Engine::Ref<Engine::Text> currencyGainLabel;

  void OnButtonClicked();
  void OnAdFinished(const AdFinished& record);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::Button> button;
  bool wasShown = false;
};
