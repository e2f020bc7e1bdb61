#pragma once
// The advert screens, each laid out below the adverts' canvas.
#include <memory>

#include "engine/core/Scene.hpp"

namespace Engine::Ads {
class DesktopMediationSdk;
}
class AdsMessages;
class FakeAdPanel;
class DesktopAdvertPanel;

namespace AdsPanels {
// A toast near the bottom; it takes no touches.
AdsMessages& Messages(Engine::Scene& scene, Engine::Transform& canvas);
// A card with one button per advert result, for each advert type.
FakeAdPanel& FakeAd(Engine::Scene& scene, Engine::Transform& canvas);
// A dark cover with the seconds left and a close button.
DesktopAdvertPanel& DesktopAdvert(Engine::Scene& scene, Engine::Transform& canvas,
                                  std::shared_ptr<Engine::Ads::DesktopMediationSdk> sdk);
}  // namespace AdsPanels
