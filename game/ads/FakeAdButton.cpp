#include "game/ads/FakeAdButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/framework/events/Records.hpp"

void FakeAdButton::Awake() {
  if (auto* button = gameObject().GetComponent<Engine::Button>())
    button->onClick.AddListener(this, &FakeAdButton::OnClick);
  Orvel::Event<AdRequested>::AddListener(this, &FakeAdButton::OnAdRequested);
}

void FakeAdButton::OnDestroy() { Orvel::Event<AdRequested>::RemoveListener(this, &FakeAdButton::OnAdRequested); }

void FakeAdButton::OnAdRequested(const AdRequested& record) { sourceId = record.SourceId; }

void FakeAdButton::OnClick() { AdFinished(adType, adResult, sourceId).Invoke(); }
