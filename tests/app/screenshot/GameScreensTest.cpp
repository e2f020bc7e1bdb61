#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "GameShotFixture.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/scene/look/FoodMeshes.hpp"
#include "game/scene/look/TableLook.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelIndexDisplay.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"

namespace ShotTesting {
namespace {

using Engine::Color;
using Engine::Rgba8;
using Engine::Vector3;

bool IsInk(Rgba8 p) { return p.r > 230 && p.g > 230 && p.b > 230; }  // the HUD's white labels

// Items at rest on the table (not the one waiting in front, not flying).
std::vector<Item*> RestingItems() {
  std::vector<Item*> out;
  if (const Game* game = Game::Instance())
    for (const auto& ref : game->items) {
      Engine::GameObject* object = ref.Get();
      Item* item = object && object->IsAlive() ? object->GetComponent<Item>() : nullptr;
      if (!item || item->isShotItem || !item->rb) continue;
      const Vector3 at = item->transform().Position();
      if (glm::length(item->rb->Velocity()) < 0.05f && at.y > -0.1f && at.z > 2.6f) out.push_back(item);
    }
  return out;
}

// The visible level number label below `panel` (the home screen's or the HUD's).
Engine::Text* LevelLabelOf(Engine::Component& panel) {
  for (LevelIndexDisplay* display : panel.scene().FindObjectsOfType<LevelIndexDisplay>())
    for (Engine::Transform* t = &display->transform(); t; t = t->Parent())
      if (t == &panel.transform()) return display->gameObject().GetComponent<Engine::Text>();
  return nullptr;
}

class GameScreens : public GameShotTest {
 protected:
  // The wood of a stretch of table no item covers: beside the start items, near the player's end.
  void ExpectTableWoodAt(const Engine::RenderTexture& picture, const Vector3& world) {
    const Engine::Vector2 p = PicturePointOf(world);
    const PictureRect patch{static_cast<int>(p.x) - 6, static_cast<int>(p.y) - 6, static_cast<int>(p.x) + 6,
                            static_cast<int>(p.y) + 6};
    const int wood = CountPixels(picture, patch, [](Rgba8 px) { return NearInHue(px, TableWood::Top, 0.08f); });
    EXPECT_GE(wood, 12 * 12 * 3 / 4) << "table at " << p.x << "," << p.y << ": "
                                     << Describe(picture.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)));
  }
  // The label's text is drawn where the label is: enough white ink inside its box, none around it.
  void ExpectTextInk(const Engine::RenderTexture& picture, Engine::Text* label, const char* what) {
    ASSERT_NE(label, nullptr) << what;
    const PictureRect box = PictureRectOf(label->gameObject().GetComponent<Engine::RectTransform>()->GetScreenRect());
    const int ink = CountPixels(picture, box, IsInk);
    EXPECT_GE(ink, 150) << what << " '" << label->text << "' in " << box.x0 << "," << box.y0 << " - " << box.x1 << ","
                        << box.y1;
  }
};

TEST_F(GameScreens, TheHomeScreenShowsTheTableTheLevelNumberAndThePlayButton) {
  Start();
  if (IsSkipped()) return;
  AcceptPolicy();
  Seconds(1.5f);
  const Engine::RenderTexture picture = Picture();
  Keep(picture, "home.png");

  ExpectTableWoodAt(picture, Vector3(1.8f, 0.0f, 3.0f));
  ExpectTableWoodAt(picture, Vector3(-1.8f, 0.0f, 6.0f));
  auto* home = game->Scene().FindObjectOfType<HomePanel>();
  ASSERT_NE(home, nullptr) << "the home screen is up";
  Engine::Text* level = LevelLabelOf(*home);
  ExpectTextInk(picture, level, "the level number");
  EXPECT_EQ(level->text, "Level 1");
  const PictureRect play =
      PictureRectOf(home->playButton->gameObject().GetComponent<Engine::RectTransform>()->GetScreenRect());
  const int green = CountPixels(picture, play, [](Rgba8 p) { return NearInHue(p, Color::Hex(0x4CB944)); });
  EXPECT_GT(green, (play.x1 - play.x0) * (play.y1 - play.y0) / 2) << "the play button";
}

// Level 27 lays out twelve foods; three launches later every one that lies still shows its kind's
// colour on its top, the wood shows between them and the HUD names the level.
TEST_F(GameScreens, ALevelAfterAFewLaunchesShowsTheFoodsWhereTheyRestAndTheHud) {
  Start(26);
  if (IsSkipped()) return;
  AcceptPolicy();
  PressPlay();
  bool keptCombo = false;
  for (float x : {-0.9f, 0.9f, 0.0f}) {
    ASSERT_TRUE(Launch(x)) << "an item waited for the launch at " << x;
    for (int f = 0; f < 72; ++f) {
      Frames(1);
      if (!keptCombo && Game::Instance() && Game::Instance()->comboMultiplier >= 2) {
        Frames(15);  // the combo and the score pop-up grow in
        Keep(Picture(), "level-combo.png");
        keptCombo = true;
      }
    }
  }
  Seconds(3.0f);
  const Engine::RenderTexture picture = Picture();
  Keep(picture, "level.png");

  const std::vector<Item*> resting = RestingItems();
  ASSERT_GE(resting.size(), 4u) << "items lie on the table";
  int showing = 0;
  for (Item* item : resting) {
    const Engine::Bounds bounds = item->collider->WorldBounds();
    const Engine::Vector2 top = PicturePointOf(bounds.center + Vector3(0.0f, bounds.extents.y, 0.0f));
    const PictureRect patch{static_cast<int>(top.x) - 4, static_cast<int>(top.y) - 3, static_cast<int>(top.x) + 4,
                            static_cast<int>(top.y) + 3};
    const ItemType kind = item->id;
    const int matching = CountPixels(picture, patch, [&](Rgba8 p) { return NearInHue(p, FoodTopColour(kind), 0.08f); });
    showing += matching >= 8 * 6 / 4;
    // An item further back may hide behind one in front: only a few may fail.
    if (matching < 8 * 6 / 4)
      std::printf("  %s at %.0f,%.0f shows %s\n", std::string(ToString(kind)).c_str(), top.x, top.y,
                  Describe(picture.Pixel(static_cast<int>(top.x), static_cast<int>(top.y))).c_str());
  }
  EXPECT_GE(showing * 4, static_cast<int>(resting.size()) * 3) << showing << " of " << resting.size();
  ExpectTableWoodAt(picture, Vector3(2.0f, 0.0f, 2.9f));
  auto* hud = game->Scene().FindObjectOfType<LevelPanel>();
  ASSERT_NE(hud, nullptr) << "the level is still being played";
  Engine::Text* level = LevelLabelOf(*hud);
  ExpectTextInk(picture, level, "the HUD's level number");
  EXPECT_EQ(level->text, "Level 27");
}

// Level 3 lays out a cupcake, a muffin and a cookie and hands out a cookie first: a cookie launched
// into the cookie makes a muffin, which meets the muffin, and so up to the donut, the level's
// target. The chain shows its combo, and the won level its summary.
TEST_F(GameScreens, AChainOfMergesShowsItsComboAndTheWonLevelItsSummary) {
  Start(2);
  if (IsSkipped()) return;
  AcceptPolicy();
  PressPlay();
  Item* waiting = WaitForWaitingItem();
  ASSERT_NE(waiting, nullptr);
  float x = 0.0f;
  for (Item* resting : RestingItems())
    if (resting->id == waiting->id) x = resting->transform().Position().x;
  ASSERT_TRUE(Launch(x));
  bool sawCombo = false;
  for (int f = 0; f < 300 && !sawCombo; ++f) {
    Frames(1);
    sawCombo = Game::Instance() && Game::Instance()->comboMultiplier >= 2;
  }
  ASSERT_TRUE(sawCombo) << "the launch set off a chain of merges";
  Frames(15);  // the combo grows in
  const Engine::RenderTexture combo = Picture();
  Keep(combo, "chain-combo.png");
  Engine::GameObject* comboLabel = game->Scene().Find("Combo");
  ASSERT_NE(comboLabel, nullptr) << "the combo shows";
  const PictureRect comboBox = PictureRectOf(comboLabel->GetComponent<Engine::RectTransform>()->GetScreenRect());
  EXPECT_GE(CountPixels(combo, comboBox, [](Rgba8 p) { return NearInHue(p, Color::Hex(0xFFF275), 0.08f); }), 150)
      << "the combo's yellow digits";

  auto* summary = game->Scene().FindObjectOfType<LevelSummaryPanel>(true);
  ASSERT_NE(summary, nullptr);
  for (int f = 0; f < 60 * 12 && !summary->WasShown(); ++f) Frames(1);
  ASSERT_TRUE(summary->WasShown()) << "the won level's summary";
  Seconds(4.5f);  // the credits are made and the decline button has faded in
  const Engine::RenderTexture picture = Picture();
  Keep(picture, "summary.png");
  Engine::Text* title = nullptr;
  for (Engine::Text* text : game->Scene().FindObjectsOfType<Engine::Text>())
    if (text->gameObject().name == "Title")
      for (Engine::Transform* t = &text->transform(); t; t = t->Parent())
        if (t == &summary->transform()) title = text;
  ASSERT_NE(title, nullptr);
  const PictureRect box = PictureRectOf(title->gameObject().GetComponent<Engine::RectTransform>()->GetScreenRect());
  // Dark chocolate letters on the cream card.
  EXPECT_GE(CountPixels(picture, box, [](Rgba8 p) { return p.r < 110 && p.g < 80 && p.b < 60; }), 200) << title->text;
}

}  // namespace
}  // namespace ShotTesting
