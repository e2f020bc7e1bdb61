#include "game/ads/FakeAdPanel.hpp"

#include "game/framework/events/Records.hpp"
#include "game/framework/save/Settings.hpp"

void FakeAdPanel::Awake() {
  Orvel::Event<AdRequested>::AddListener(this, &FakeAdPanel::OnAdRequested);
  Orvel::Event<AdFinished>::AddListener(this, &FakeAdPanel::OnAdFinished);
}

void FakeAdPanel::OnDestroy() {
  Orvel::Event<AdRequested>::RemoveListener(this, &FakeAdPanel::OnAdRequested);
  Orvel::Event<AdFinished>::RemoveListener(this, &FakeAdPanel::OnAdFinished);
}

void FakeAdPanel::OnAdRequested(const AdRequested& record) {
  if (!Settings::Default().Get<FakeAdsSavable>()->Value()) return;
  AdStarted().Invoke();
  const bool interstitial = record.AdType == AdType::Interstitial;
  if (auto* group = interstitialAd.Get()) group->SetActive(interstitial);
  if (auto* group = rewardedAd.Get()) group->SetActive(!interstitial);
  Show(true);
}

void FakeAdPanel::OnAdFinished(const AdFinished&) {
  // A panel that is not up has nothing to hide (real adverts finish here too).
  if (content && content->gameObject().ActiveSelf()) Hide(true);
}
