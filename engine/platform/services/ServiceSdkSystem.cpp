#include "engine/platform/services/ServiceSdkSystem.hpp"

#include "engine/core/Time.hpp"

namespace Engine {

void ServiceSdkSystem::BeginFrame(Scene&) {
  const float seconds = Time::UnscaledDeltaTime();
  if (analytics_) analytics_->Update(seconds);
  if (attribution_) attribution_->Update(seconds);
}

}  // namespace Engine
