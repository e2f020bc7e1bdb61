// The pictures the issue asks to look at, drawn offscreen (kept in SNACK_SHOTS_DIR when set), each
// with the checks that say the picture shows what it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameShotFixture.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/DesktopAdvertPanel.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/health/Health.hpp"
#include "game/gameplay/hint/HelpCloud.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"
#include "game/meta/collection/CollectionPanel.hpp"
#include "game/meta/currency/GainCurrencyButton.hpp"
#include "game/meta/rating/RatePanel.hpp"
#include "game/meta/rewards/RewardPanel.hpp"
#include "game/meta/settings/SettingsPanel.hpp"
#include "game/presentation/feedback/FeedbackMessage.hpp"
#include "game/presentation/health/HealthBarFeel.hpp"
#include "game/presentation/icons/ModelIcons.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "game/screens/level/FirstPlayGuide.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"
#include "game/services/localization/DeviceLanguage.hpp"
#include "game/services/localization/LocalizationManager.hpp"
#include "game/ui/AnimationManager.hpp"
#include "game/ui/Counter.hpp"

namespace ShotTesting {
namespace {

class FeelScreens : public GameShotTest {};

// The cloud's goal icon for every kind a level can ask for.
TEST_F(FeelScreens, TheCloudShowsEachTargetKindsOwnFood) {
  Start(5);
  if (IsSkipped()) return;
  AcceptPolicy();
  Seconds(1.0f);
  auto* cloud = game->Scene().FindObjectOfType<HelpCloud>();
  ASSERT_NE(cloud, nullptr);
  for (ItemType kind : AllItemTypes) {
    if (kind == ItemType::Cookie) continue;  // the first rung is never made by a merge
    CustomLevel level;
    level.itemToWin = kind;
    level.maximumStartItem = ItemType::Cookie;
    level.numberItemsToWin = 1;
    cloud->OnLevelStartRequested(LevelStartRequested(5));
    cloud->OnLevelSpawned(LevelSpawned(&level));
    Seconds(0.6f);
    cloud->tutorial->Hide();
    cloud->target->Show();
    Seconds(1.0f);
    ASSERT_NE(cloud->parent, nullptr);
    ASSERT_EQ(cloud->parent->Children().size(), 1u) << ToString(kind);
    Engine::GameObject* icon = &cloud->parent->Children().front()->gameObject();
    auto* photo = icon->GetComponent<ModelPictureImage>();
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->ShowsPhotograph()) << ToString(kind);
    Keep(Picture(), "cloud-" + std::string(ToString(kind)) + ".png");
  }
}

// Level 1 of a first play: the hand shows how to hold, slide and let go.
TEST_F(FeelScreens, LevelOneShowsTheGuidingHand) {
  Start(0);
  if (IsSkipped()) return;
  AcceptPolicy();
  Seconds(2.0f);
  PressPlay();
  Seconds(0.9f);
  auto* guide = game->Scene().FindObjectOfType<FirstPlayGuide>(true);
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->IsGuiding());
  EXPECT_TRUE(guide->hand->gameObject().ActiveInHierarchy());
  Keep(Picture(), "guide-level1.png");
}

// A merged food a moment after it popped in, squashed and flashing.
TEST_F(FeelScreens, AMergePopsTheNewFoodIn) {
  Start(1);  // level 2: two cookies in front, more to merge
  if (IsSkipped()) return;
  AcceptPolicy();
  Seconds(2.0f);
  PressPlay();
  bool popped = false;
  for (int shot = 0; shot < 6 && !popped; ++shot) {
    ASSERT_TRUE(Launch(0.0f));
    for (int f = 0; f < 90 && !popped; ++f) {
      Frames(1);
      for (Item* item : game->Scene().FindObjectsOfType<Item>())
        if (item->model && item->model->transform().localScale.y < 0.95f * item->model->transform().localScale.x &&
            item->model->transform().localScale.y > 0.5f)
          popped = true;
    }
  }
  ASSERT_TRUE(popped) << "no merge in six launches";
  Keep(Picture(), "merge-pop.png");
  // The table asks for praise on a merge: it has grown in above the points a moment later.
  Seconds(0.25f);
  FeedbackMessage* praise = FindUiSceneParts(game->Scene()).praisePopups;
  ASSERT_NE(praise, nullptr);
  const std::vector<std::string> texts = LocalizationManager::LocalizeArray("MergePraise");
  bool shown = false;
  for (int slot = 0; slot < FeedbackMessage::PoolSize; ++slot)
    if (Engine::Text* copy = praise->PooledGraphic(slot); copy && copy->gameObject().ActiveSelf())
      shown |= std::find(texts.begin(), texts.end(), copy->text) != texts.end();
  EXPECT_TRUE(shown) << "no praise over the merge";
  Keep(Picture(), "merge-praise.png");
}

// Level 13's HUD in Russian and in French.
TEST_F(FeelScreens, TheHudAtLevelThirteenInRussianAndFrench) {
  for (const char* language : {"Russian", "French"}) {
    Localization::DeviceLanguage::SetOverride(language);
    LocalizationManager::ResetForTests();
    Start(12);
    if (IsSkipped()) return;
    AcceptPolicy();
    Seconds(2.0f);
    PressPlay();
    ASSERT_TRUE(Launch(-0.8f));
    Seconds(2.5f);
    ScoreAdded(40, 1230, Engine::Vector3(0.0f)).Invoke();
    Seconds(1.0f);
    Keep(Picture(), std::string("hud-level13-") + language + ".png");
    game.reset();
  }
}

// A health level with the bar nearly empty: it beats red.
TEST_F(FeelScreens, ALowHealthBarBeatsRed) {
  Start(8);  // level 9 is the first with a health bar
  if (IsSkipped()) return;
  AcceptPolicy();
  Seconds(2.0f);
  PressPlay();
  auto* health = game->Scene().FindObjectOfType<Health>(true);
  ASSERT_NE(health, nullptr);
  if (!health->gameObject().ActiveInHierarchy()) GTEST_SKIP() << "level 9 has no health bar";
  health->healthSlider->SetValue(0.15f);
  auto* feel = health->gameObject().GetComponent<HealthBarFeel>();
  ASSERT_NE(feel, nullptr);
  float largest = 1.0f;
  for (int f = 0; f < 40; ++f) {
    Frames(1);
    largest = std::max(largest, health->transform().localScale.x);
  }
  EXPECT_TRUE(feel->IsPulsing());
  EXPECT_GT(largest, 1.04f);
  Keep(Picture(), "health-low.png");
}

// Level 1 won, "Claim x2" pressed and the advert watched: the card shows twice the coins.
TEST_F(FeelScreens, TheSummaryAfterAWatchedClaimShowsTheDoubledCoins) {
  Start(0);
  if (IsSkipped()) return;
  AcceptPolicy();
  Seconds(2.0f);
  PressPlay();
  ASSERT_TRUE(Launch(0.0f));
  auto* summary = game->Scene().FindObjectOfType<LevelSummaryPanel>(true);
  ASSERT_NE(summary, nullptr);
  const Game* controller = Game::Instance();
  for (int f = 0; f < 60 * 4 && controller && controller->state != DinoGameState::GameWin; ++f) Frames(1);
  // A level worth a few hundred points, so that its coins are more than a handful.
  ScoreAdded(0, 480, Engine::Vector3(0.0f)).Invoke();
  // The bus remembers the last record of an earlier game of this run: only a new one counts.
  auto finished = [before = Orvel::Event<LevelFinished>::Last()] {
    return Orvel::Event<LevelFinished>::Last() != before;
  };
  for (int f = 0; f < 60 * 10 && !finished(); ++f) Frames(1);
  ASSERT_TRUE(finished()) << "the level was not won";
  // The level's coins are credited 0.85 s after the card appears.
  for (int f = 0; f < 60 * 3 && summary->currencyCounter->CurrentValue() == 0; ++f) Frames(1);
  Seconds(0.3f);
  const int single = summary->currencyCounter->CurrentValue();
  ASSERT_GT(single, 0);
  summary->OnMultiplyCurrencyButtonClicked();  // "Claim x2"
  // The advert answers at once, watched, and its picture is put away, so the card shows.
  AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke();
  for (DesktopAdvertPanel* advert : game->Scene().FindObjectsOfType<DesktopAdvertPanel>(true))
    advert->gameObject().SetActive(false);
  Seconds(0.6f);  // counted up; the card leaves 1 s after the credit
  EXPECT_EQ(summary->currencyCounter->CurrentValue(), 2 * single);
  EXPECT_EQ(summary->currencyCounter->AnimatedValue(), 2 * single);
  Keep(Picture(), "summary-claimed.png");
}

// The prompts' and settings' cards float on a soft shadow over the dim; the collection's tiles on
// theirs, with "+100 for a video" showing its camera.
TEST_F(FeelScreens, PanelCardsCastSoftShadowsAndTheGainButtonShowsItsVideo) {
  Start(3);
  if (IsSkipped()) return;
  AcceptPolicy();
  Seconds(2.0f);
  Engine::Scene& scene = game->Scene();
  // Luminance of a few pixels across the middle of a picture row.
  auto rowLight = [](const Engine::RenderTexture& picture, int centreX, int y) {
    const Engine::Color c = MeanColour(picture, {centreX - 40, y, centreX + 40, y + 2});
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  };
  struct Shown {
    const char* file;
    ::Panel* panel;
    std::function<void()> open;
  };
  auto* settings = scene.FindObjectOfType<SettingsPanel>(true);
  auto* reward = scene.FindObjectOfType<RewardPanel>(true);
  auto* rate = scene.FindObjectOfType<RatePanel>(true);
  ASSERT_TRUE(settings && reward && rate);
  const std::vector<Shown> panels{
      {"panel-settings.png", settings, [] { SettingsPanelRequested().Invoke(); }},
      {"panel-reward.png", reward, [] { RewardPanelRequested().Invoke(); }},
      {"panel-rate.png", rate, [rate] { rate->Show(true); }},
  };
  for (const Shown& shown : panels) {
    shown.open();
    Seconds(1.0f);
    ASSERT_TRUE(shown.panel->gameObject().ActiveInHierarchy()) << shown.file;
    Engine::Transform* card = shown.panel->content->transform().Find("Card");
    ASSERT_NE(card, nullptr) << shown.file;
    const Engine::RenderTexture picture = Picture();
    Keep(picture, shown.file);
    const PictureRect r = PictureRectOf(card->gameObject().GetComponent<Engine::RectTransform>()->GetScreenRect());
    const int x = (r.x0 + r.x1) / 2;
    // Just under the card's bottom edge the dim is darker than further down, where the shadow ends.
    EXPECT_LT(rowLight(picture, x, r.y1 + 3), rowLight(picture, x, r.y1 + 40) - 0.01f) << shown.file;
    shown.panel->Hide(false);
    Seconds(0.5f);
  }

  CollectionPanelRequested().Invoke();
  Seconds(1.0f);
  auto* gain = scene.FindObjectOfType<GainCurrencyButton>(true);
  ASSERT_NE(gain, nullptr);
  ASSERT_TRUE(gain->gameObject().ActiveInHierarchy());
  Engine::Transform* icon = gain->transform().Find("VideoIcon");
  ASSERT_NE(icon, nullptr);
  const Engine::RenderTexture picture = Picture();
  Keep(picture, "panel-collection.png");
  const PictureRect iconRect = PictureRectOf(icon->gameObject().GetComponent<Engine::RectTransform>()->GetScreenRect());
  const int light = CountPixels(picture, iconRect, [](Engine::Rgba8 p) { return p.r > 230 && p.g > 230 && p.b > 230; });
  EXPECT_GT(light, (iconRect.x1 - iconRect.x0) * (iconRect.y1 - iconRect.y0) / 3) << "the camera shows light on orange";
}

}  // namespace
}  // namespace ShotTesting
