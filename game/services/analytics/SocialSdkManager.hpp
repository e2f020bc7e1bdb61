#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/platform/services/SocialSdk.hpp"

// On creation, unless this is a development run, initialises the social SDK, or reports an
// activation of the application when it was initialised before (a scene reload).
class SocialSdkManager : public Engine::Component {
 public:
  std::shared_ptr<Engine::Social::SocialSdk> sdk;
  bool developmentRun = false;

 protected:
  void Awake() override;
};
