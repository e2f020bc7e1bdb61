#pragma once
#include <memory>

#include "engine/core/SceneSystem.hpp"
#include "engine/platform/ads/MediationSdk.hpp"

namespace Engine::Ads {

// Owns the scene's advert SDK and gives it the real (unscaled) time of every frame at the frame's
// start, so its callbacks arrive on the main thread before any component's hooks run. Lives as
// long as the scene, across reloads, like the SDK of a phone lives as long as the app.
class MediationSdkSystem : public SceneSystem {
 public:
  explicit MediationSdkSystem(std::shared_ptr<MediationSdk> sdk) : sdk_(std::move(sdk)) {}

  const std::shared_ptr<MediationSdk>& Sdk() const { return sdk_; }

  void BeginFrame(Scene& scene) override;

 private:
  std::shared_ptr<MediationSdk> sdk_;
};

}  // namespace Engine::Ads
