#pragma once
#include <memory>

#include "engine/core/SceneSystem.hpp"
#include "engine/platform/services/AnalyticsSdk.hpp"
#include "engine/platform/services/AttributionSdk.hpp"
#include "engine/platform/services/SocialSdk.hpp"

namespace Engine {

// Owns the scene's analytics, attribution and social SDKs and gives them the real time of every
// frame at its start, so their callbacks arrive on the main thread before any component's hooks.
// Lives as long as the scene, across reloads, as the SDKs of a phone live as long as the app;
// the analytics log is written out when it goes.
class ServiceSdkSystem : public SceneSystem {
 public:
  ServiceSdkSystem(std::shared_ptr<Analytics::AnalyticsSdk> analytics,
                   std::shared_ptr<Attribution::AttributionSdk> attribution, std::shared_ptr<Social::SocialSdk> social)
      : analytics_(std::move(analytics)), attribution_(std::move(attribution)), social_(std::move(social)) {}
  ~ServiceSdkSystem() override {
    if (analytics_) analytics_->Flush();
  }

  const std::shared_ptr<Analytics::AnalyticsSdk>& AnalyticsSdk() const { return analytics_; }
  const std::shared_ptr<Attribution::AttributionSdk>& AttributionSdk() const { return attribution_; }
  const std::shared_ptr<Social::SocialSdk>& SocialSdk() const { return social_; }

  void BeginFrame(Scene& scene) override;

 private:
  std::shared_ptr<Analytics::AnalyticsSdk> analytics_;
  std::shared_ptr<Attribution::AttributionSdk> attribution_;
  std::shared_ptr<Social::SocialSdk> social_;
};

}  // namespace Engine
