#include "game/ads/AdsMessages.hpp"

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"

namespace {
void SetShown(const Engine::Ref<Engine::Text>& label, bool shown) {
  if (label) label->gameObject().SetActive(shown);
}
}  // namespace

void AdsMessages::Awake() { Orvel::Event<AdFinished>::AddListener(this, &AdsMessages::OnAdFinished); }

void AdsMessages::OnDestroy() { Orvel::Event<AdFinished>::RemoveListener(this, &AdsMessages::OnAdFinished); }

void AdsMessages::OnAdFinished(const AdFinished& record) {
  if (record.AdType != AdType::Rewarded) return;
  if (record.AdResult != AdResult::NoConnection && record.AdResult != AdResult::NotReady) return;
  const bool noConnection = record.AdResult == AdResult::NoConnection;
  SetShown(noConnectionMessage, noConnection);
  SetShown(notReadyMessage, !noConnection);
  Show(true);
}

void AdsMessages::OnShow() {
  Panel::OnShow();
  Hide(true);
}
