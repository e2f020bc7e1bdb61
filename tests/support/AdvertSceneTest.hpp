#pragma once
// A whole-scene fixture whose scenes run over the desktop advert SDK: every new scene gets the SDK's
// system first (the adverts' composition finds it there), the SDK is stepped by the test's clock and
// scripted by the test, and its log is kept in `sdkLog` instead of going to the log. The resource
// registry and the service keys start empty.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ads/DesktopMediationSdk.hpp"
#include "engine/platform/ads/MediationSdkSystem.hpp"
#include "engine/resources/Resources.hpp"
#include "game/services/keys/KeyManager.hpp"
#include "tests/support/GameSceneTest.hpp"

namespace TestSupport {

template <class Log = RecordLog>
class AdvertSceneTest : public GameSceneTest<Log> {
 protected:
  using Base = GameSceneTest<Log>;

  void SetUp() override {
    Base::SetUp();
    Engine::Resources::ClearRegistryForTests();
    KeyManager::ResetForTests();
    sdk = std::make_shared<Engine::Ads::DesktopMediationSdk>();
    sdk->SetLog([this](const std::string& line) { sdkLog.push_back(line); });
  }
  void TearDown() override {
    this->scene.reset();
    sdk.reset();
    Engine::Resources::ClearRegistryForTests();
    KeyManager::ResetForTests();
    Base::TearDown();
  }
  void AddSystems(Engine::Scene& s) override {
    s.AddSystem<Engine::Ads::MediationSdkSystem>(sdk);
    Base::AddSystems(s);
  }

  std::shared_ptr<Engine::Ads::DesktopMediationSdk> sdk;
  std::vector<std::string> sdkLog;
};

}  // namespace TestSupport
