#pragma once
#include "engine/ui/Text.hpp"
#include "game/ui/Panel.hpp"

struct AdFinished;

// A short toast for a rewarded advert that could not be shown: the no-connection or the not-ready
// message appears and, as soon as it has, the panel hides itself again. Interstitial results, and
// rewarded adverts that were shown (watched or skipped), show nothing.
class AdsMessages : public Panel {
 public:
  Engine::Ref<Engine::Text> notReadyMessage;
  Engine::Ref<Engine::Text> noConnectionMessage;

  void OnAdFinished(const AdFinished& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnShow() override;
};
