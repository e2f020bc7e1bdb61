#pragma once
#include "engine/core/GameObject.hpp"
#include "game/ui/Panel.hpp"

struct AdRequested;
struct AdFinished;

// The simulated advert of developer mode: while FakeAdsSavable is on it answers every AdRequested
// in place of the advert adapter, whatever the no-ads state. It announces AdStarted and shows the
// group of buttons of the requested type (FakeAdButtons), with which the developer picks the
// result; any AdFinished hides it again.
class FakeAdPanel : public Panel {
 public:
  Engine::Ref<Engine::GameObject> interstitialAd;  // buttons answering an interstitial request
  Engine::Ref<Engine::GameObject> rewardedAd;      // buttons answering a rewarded request

  void OnAdRequested(const AdRequested& record);
  void OnAdFinished(const AdFinished& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
