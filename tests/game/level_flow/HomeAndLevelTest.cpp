#include <gtest/gtest.h>

#include "LevelFlowFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/level/LevelSelectSlider.hpp"

namespace {
using namespace LevelFlowTesting;

class HomeAndLevelTest : public LevelFlowTest {};

TEST_F(HomeAndLevelTest, PlayButtonIsAbsentWhileTheTableIsBeingLaidOut) {
  AcceptPolicyBefore();
  Compose(MakeLevel([](CustomLevel& l) {
    l.StartItemsFloors = {Floor{
        {ItemType::Cookie, ItemType::Muffin, ItemType::Cookie, ItemType::Muffin, ItemType::Cookie, ItemType::Muffin}}};
  }));
  Engine::GameObject& play = ui.home->playButton->gameObject();
  Frames(1);
  ASSERT_EQ(log->Count<LevelSpawned>(), 1);
  EXPECT_FALSE(play.ActiveSelf());

  Seconds(0.4f);  // the home panel is up, four of the six items are down
  ASSERT_TRUE(IsShown(*ui.home));
  ASSERT_EQ(log->Count<AllStartItemsSpawned>(), 0);
  EXPECT_FALSE(play.ActiveSelf());
  TapOn(play);
  EXPECT_EQ(log->Count<LevelStartRequested>(), 0) << "no level starts on a half-laid table";

  ASSERT_TRUE(RunUntil([&] { return log->Count<AllStartItemsSpawned>() == 1; }, 2.0f));
  EXPECT_TRUE(play.ActiveSelf());
  TapOn(play);
  ASSERT_EQ(log->Count<LevelStartRequested>(), 1);
  EXPECT_EQ(log->All<LevelStartRequested>()[0]->Index, 0);
  EXPECT_EQ(log->Count<LevelStarted>(), 1);
  Seconds(0.3f);
  EXPECT_TRUE(IsHidden(*ui.home));
  EXPECT_TRUE(IsShown(*ui.level));
}

// The back button abandons the level with the last total on the bus, which is 0 before any merge
// since the start and, before a merge of this level, the total of an earlier one.
TEST_F(HomeAndLevelTest, BackButtonAbandonsTheLevelWithTheLastTotalAndTheSameLevelReturns) {
  // ctest runs every test in a process of its own; when the binary runs whole, an earlier test
  // may have published a score already.
  const bool freshProcess = Orvel::Event<ScoreAdded>::Last() == nullptr;
  AcceptPolicyBefore();
  GameState::Default().Get<LevelIndexSavable>()->SetValue(3);
  Compose(MakeLevel());
  StartAndSettle();
  Seconds(0.3f);

  // Plays the saved level, runs `during` in it, goes back; the total reported.
  auto playAndGoBack = [&](const std::function<void()>& during) {
    log->Clear();
    TapOn(ui.home->playButton);
    Seconds(0.3f);
    ASSERT_TRUE(IsShown(*ui.level));
    during();
    TapOn(ui.level->backButton);
    ASSERT_EQ(log->Count<LevelFinished>(), 1);
    EXPECT_EQ(table.game->state, DinoGameState::WaitingStart);
    ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 3.0f));
    EXPECT_EQ(log->Sequence({"PauseToggled", "LevelFinished", "LevelTransitionStarted", "LevelSpawned",
                             "LevelTransitionFinished"}),
              (std::vector<std::string>{"PauseToggled", "LevelFinished", "LevelTransitionStarted", "LevelSpawned",
                                        "PauseToggled", "LevelTransitionFinished"}));
    EXPECT_TRUE(log->All<PauseToggled>().front()->IsPaused);
    EXPECT_FALSE(log->All<PauseToggled>().back()->IsPaused);
    EXPECT_EQ(SavedLevelIndex(), 3) << "an abandoned level is not passed";
    Seconds(0.3f);
    EXPECT_TRUE(IsShown(*ui.home));
  };

  playAndGoBack([] {});
  const auto first = log->All<LevelFinished>().at(0);
  EXPECT_EQ(first->LevelResult, LevelResult::Exited);
  EXPECT_EQ(first->LevelIndex, 3);
  if (freshProcess) {
    EXPECT_EQ(first->TotalScore, 0) << "no merge since the start";
  }

  playAndGoBack([] { ScoreAdded(30, 70, Engine::Vector3(0.0f, 1.0f, 5.0f)).Invoke(); });
  EXPECT_EQ(log->All<LevelFinished>().at(0)->TotalScore, 70);
  playAndGoBack([] {});
  EXPECT_EQ(log->All<LevelFinished>().at(0)->TotalScore, 70) << "no merge in this level yet: the earlier total";
}

// The slider notifies only real changes, so the player's first move must count even when the slider
// already stood on the saved level.
TEST_F(HomeAndLevelTest, DeveloperSliderJumpsToTheChosenLevelFromTheFirstMove) {
  GameState::Default().Get<LevelIndexSavable>()->SetValue(0);
  Engine::Scene sliderScene;
  Engine::Canvas& canvas = Engine::UI::CreateCanvas(sliderScene);
  LevelSelectSlider* select = nullptr;
  Engine::Slider* slider = nullptr;
  Engine::Text* label = nullptr;
  sliderScene.Batch([&] {
    Engine::RectTransform& rect = Engine::UI::CreateElement(sliderScene, "Slider", canvas.transform());
    slider = rect.gameObject().AddComponent<Engine::Slider>();
    slider->SetRange(1.0f, 45.0f);
    slider->SetWholeNumbers(true);
    label =
        Engine::UI::CreateElement(sliderScene, "Label", canvas.transform()).gameObject().AddComponent<Engine::Text>();
    select = rect.gameObject().AddComponent<LevelSelectSlider>();
    select->slider = slider;
    select->levelIndexLabel = label;
  });
  EXPECT_EQ(slider->Value(), 1.0f);
  EXPECT_EQ(label->text, "1");
  EXPECT_EQ(log->Count<LevelTransitionStarted>(), 0) << "showing the saved level changes nothing";

  slider->SetValue(12.0f);
  EXPECT_EQ(SavedLevelIndex(), 11);
  EXPECT_EQ(label->text, "12");
  EXPECT_EQ(log->Count<LevelTransitionStarted>(), 1);
}

}  // namespace
