#include "engine/platform/ads/MediationSdkSystem.hpp"

#include "engine/core/Time.hpp"

namespace Engine::Ads {

void MediationSdkSystem::BeginFrame(Scene&) {
  if (sdk_) sdk_->Update(Time::UnscaledDeltaTime());
}

}  // namespace Engine::Ads
