#pragma once
// Analytics under test: a fresh in-memory save, a key asset registered for the test, the
// analytics events heard on the bus, and a scene holding the manager (and what a case adds),
// stepped by a fixed frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/resources/Resources.hpp"
#include "game/framework/events/Records.hpp"
#include "game/services/analytics/AnalyticsManager.hpp"
#include "game/services/keys/KeyManager.hpp"
#include "tests/support/SceneTestGlobals.hpp"
#include "tests/support/TempFolder.hpp"

namespace AnalyticsTesting {

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestSupport::ResetSceneTestGlobals();
    Engine::Resources::ClearRegistryForTests();
    KeyManager::ResetForTests();
    dir = TestSupport::MakeTempFolder("analytics-test");
    active = this;
    Orvel::Event<AnalyticsEventInvoked>::AddListener(&Hear);
    scene = std::make_unique<Engine::Scene>();
  }
  void TearDown() override {
    scene.reset();
    Orvel::Event<AnalyticsEventInvoked>::RemoveListener(&Hear);
    active = nullptr;
    KeyManager::ResetForTests();
    Engine::Resources::ClearRegistryForTests();
    TestSupport::RestoreSceneTestGlobals();
    std::filesystem::remove_all(dir);
  }

  // A key asset whose analytics key is `androidAnalyticsKey` on Android (another text on iOS).
  static void RegisterKeys(const std::string& androidAnalyticsKey, const std::string& attributionKey = "",
                           const std::string& appStoreAppId = "") {
    nlohmann::json json{{"analyticsService", {{"androidKey", androidAnalyticsKey}, {"iOSKey", "ios-analytics"}}},
                        {"attribution", {{"key", attributionKey}}},
                        {"appStoreAppId", {{"key", appStoreAppId}}}};
    Engine::Resources::RegisterAsset("KeyManagement/KeyManager", KeyManager::FromJson(json, "test keys"));
  }

  AnalyticsManager& AddManager() { return *scene->CreateObject("Analytics").AddComponent<AnalyticsManager>(); }
  void Frames(int count) { clock.Frames(*scene, count); }

  struct Heard {
    std::string id;
    AnalyticsParameterList parameters;
  };
  std::vector<Heard> heard;
  std::unique_ptr<Engine::Scene> scene;
  Engine::TestClock clock;
  std::filesystem::path dir;

 private:
  static void Hear(const AnalyticsEventInvoked& record) {
    active->heard.push_back({record.EventId, record.Parameters});
  }
  static inline AnalyticsTest* active = nullptr;
};

}  // namespace AnalyticsTesting
