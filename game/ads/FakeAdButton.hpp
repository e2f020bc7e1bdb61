#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "game/framework/types/AdTypes.hpp"

struct AdRequested;

// A button of the simulated advert: a click answers the latest advert request with this button's
// type and result. Sits on the object of an Engine::Button.
class FakeAdButton : public Engine::Component {
 public:
  AdType adType = AdType::Rewarded;
  AdResult adResult = AdResult::Watched;

  // The source id of the latest AdRequested, heard whether or not simulated adverts are on.
  const std::string& SourceId() const { return sourceId; }

  void OnAdRequested(const AdRequested& record);
  void OnClick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string sourceId;
};
