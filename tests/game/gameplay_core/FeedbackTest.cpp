#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameplayFixture.hpp"
#include "engine/resources/ResourceError.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/gameplay/controller/FeedbackEventManager.hpp"

namespace {
using GameplayTesting::RecordLog;

struct SettingsCase {
  bool vibrations, audio;
  int vibrationsRequested;
  std::vector<std::string> clips;
};

class FeedbackSettings : public ::testing::TestWithParam<SettingsCase> {
 protected:
  void SetUp() override {
    Engine::Store::SetDefault(Engine::Store::OpenInMemory());
    SaveSystem::Internal::ResetForTests();
  }
  void TearDown() override {
    SaveSystem::Internal::ResetForTests();
    Engine::Store::SetDefault(nullptr);
  }
};

TEST_P(FeedbackSettings, EveryRowOfTheMomentPlaysAsTheSettingsAllow) {
  const SettingsCase& c = GetParam();
  Settings::Default().Get<VibrationsSettingSavable>()->SetValue(c.vibrations);
  Settings::Default().Get<AudioSettingSavable>()->SetValue(c.audio);
  auto table = std::make_shared<FeedbackPlacementData>();
  table->feedbacks = {{FeedbackEventType::Shoot, VibrationType::LightImpact, "launch", ""},
                      {FeedbackEventType::Eat, VibrationType::HeavyImpact, "eat", ""},
                      {FeedbackEventType::Shoot, VibrationType::Selection, "whoosh", ""},
                      {FeedbackEventType::Shoot, VibrationType::Warning, "", ""}};
  Engine::Scene scene;
  auto* manager = scene.CreateObject("Feedback").AddComponent<FeedbackEventManager>();
  manager->feedbackPlacementData = table;
  std::vector<std::string> played;
  manager->audioSource = [&](const std::string& clip) { played.push_back(clip); };
  RecordLog log;

  FeedbackEventManager::Instance()->PlayFeedback(FeedbackEventType::Shoot);

  const std::vector<int> expected = {static_cast<int>(VibrationType::LightImpact),
                                     static_cast<int>(VibrationType::Selection),
                                     static_cast<int>(VibrationType::Warning)};
  EXPECT_EQ(log.Values("VibrationRequested"), c.vibrationsRequested ? expected : std::vector<int>{});
  EXPECT_EQ(played, c.clips);
}

INSTANTIATE_TEST_SUITE_P(Settings, FeedbackSettings,
                         ::testing::Values(SettingsCase{true, true, 3, {"launch", "whoosh"}},
                                           SettingsCase{false, true, 0, {"launch", "whoosh"}},
                                           SettingsCase{true, false, 3, {}}, SettingsCase{false, false, 0, {}}));

// A row's message pops up at the moment's place whatever the vibration and sound settings; a moment
// without a place, or a row without a message, pops nothing up.
TEST_F(FeedbackSettings, MessagesPopUpAtTheMomentsPlaceWhateverTheSettings) {
  Settings::Default().Get<VibrationsSettingSavable>()->SetValue(false);
  Settings::Default().Get<AudioSettingSavable>()->SetValue(false);
  auto table = std::make_shared<FeedbackPlacementData>();
  table->feedbacks = {{FeedbackEventType::NormalMerge, VibrationType::LightImpact, "merge", "MergePraise"},
                      {FeedbackEventType::NormalMerge, VibrationType::None, "", ""},
                      {FeedbackEventType::WinItemSpawned, VibrationType::Success, "win", "WinPraise"}};
  Engine::Scene scene;
  auto* manager = scene.CreateObject("Feedback").AddComponent<FeedbackEventManager>();
  manager->feedbackPlacementData = table;
  std::vector<std::pair<std::string, Engine::Vector3>> shown;
  manager->messagePopup = [&](const std::string& key, const Engine::Vector3& at) { shown.emplace_back(key, at); };

  manager->PlayFeedback(FeedbackEventType::NormalMerge, Engine::Vector3(1.0f, 0.5f, 6.0f));
  manager->PlayFeedback(FeedbackEventType::WinItemSpawned);
  manager->PlayFeedback(FeedbackEventType::Shoot, Engine::Vector3(0.0f));

  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "MergePraise");
  EXPECT_EQ(shown[0].second, Engine::Vector3(1.0f, 0.5f, 6.0f));
}

TEST(FeedbackTable, ShippedTableGivesEveryMomentAFeedback) {
  const auto table = FeedbackPlacementData::Load();
  for (FeedbackEventType type : AllFeedbackEventTypes) {
    const bool present = std::any_of(table->feedbacks.begin(), table->feedbacks.end(),
                                     [&](const FeedbackEventData& row) { return row.feedbackEventType == type; });
    EXPECT_TRUE(present) << ToString(type);
  }
}

struct BadTable {
  const char* json;
  const char* message;
};

class FeedbackTableErrors : public ::testing::TestWithParam<BadTable> {};

TEST_P(FeedbackTableErrors, NameTheFileTheEntryAndTheProblem) {
  const BadTable& c = GetParam();
  try {
    FeedbackPlacementData::FromJson(nlohmann::json::parse(c.json), "feedback/Bad.json");
    FAIL() << "accepted " << c.json;
  } catch (const Engine::ResourceError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, FeedbackTableErrors,
    ::testing::Values(
        BadTable{R"([])", "feedback/Bad.json: table: expected an object with an array \"feedbacks\""},
        BadTable{R"({"feedbacks": [{"feedbackEventType": "Shoot", "vibrationType": "None"},
                                   {"feedbackEventType": "Jump", "vibrationType": "None"}]})",
                 "feedback/Bad.json: feedbacks[1]: unknown feedbackEventType \"Jump\""},
        BadTable{R"({"feedbacks": [{"feedbackEventType": "Eat"}]})",
                 "feedback/Bad.json: feedbacks[0]: missing \"vibrationType\""},
        BadTable{R"({"feedbacks": [{"feedbackEventType": "Eat", "vibrationType": "Buzz"}]})",
                 "feedback/Bad.json: feedbacks[0]: unknown vibrationType \"Buzz\""},
        BadTable{R"({"feedbacks": [{"feedbackEventType": "Eat", "vibrationType": "None", "audioClip": 3}]})",
                 "feedback/Bad.json: feedbacks[0]: \"audioClip\" must be a clip name"},
        BadTable{R"({"feedbacks": [{"feedbackEventType": "Eat", "vibrationType": "None", "message": ["Nice!"]}]})",
                 "feedback/Bad.json: feedbacks[0]: \"message\" must be a text key"}));

}  // namespace
