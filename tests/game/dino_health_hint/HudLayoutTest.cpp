// The HUD's labels in every language, measured with the font the game draws: no two overlap, none
// leaves the screen, and titles stay inside their cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DinoFixture.hpp"
#include "engine/gl/AtlasFontMetrics.hpp"
#include "engine/gl/FontAtlas.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextLayout.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/health/Health.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/services/localization/LocalizationManager.hpp"
#include "game/ui/FitText.hpp"

namespace DinoTesting {
namespace {
using Engine::Rect;

std::shared_ptr<const Engine::FontMetrics> GameFont() {
  static std::shared_ptr<const Engine::FontMetrics> metrics = [] {
    std::string why;
    auto atlas = Engine::Gl::FontAtlas::Load(Engine::Gl::FontAtlas::DefaultFontPath(), why);
    return atlas ? std::make_shared<Engine::Gl::AtlasFontMetrics>(atlas) : nullptr;
  }();
  return metrics;
}

bool RectsOverlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Where a label's letters are on screen, from the glyphs as the layout places them.
Rect InkRect(Engine::Text& label) {
  auto* rect = label.rectTransform();
  const Rect local = rect->GetRect(), screen = rect->GetScreenRect();
  const float k = local.width > 0.0f ? screen.width / local.width : 1.0f;
  const Engine::TextLayout layout = label.Layout();
  float x0 = 1e9f, x1 = -1e9f;
  for (const Engine::TextLine& line : layout.lines)
    for (const Engine::PlacedGlyph& g : line.glyphs) {
      if (g.codePoint == U' ') continue;
      x0 = std::min(x0, g.pen.x);
      x1 = std::max(x1, g.pen.x + g.advance);
    }
  if (x1 < x0) return {};
  const float ascent = Engine::FontMetrics::Current().Ascent(label.fontSize) * k;
  const float descent = Engine::FontMetrics::Current().Descent(label.fontSize) * k;
  const float baseline = screen.y + (layout.lines.front().baselineStart.y - local.yMin()) * k;
  return {screen.x + (x0 - local.xMin()) * k, baseline - descent, (x1 - x0) * k, ascent + descent};
}

struct HudCase {
  const char* name;
  GameType type;
  int shots;
  int targets;
};

class HudLayout : public DinoTest, public ::testing::WithParamInterface<HudCase> {
 protected:
  void SetUp() override {
    DinoTest::SetUp();
    if (!GameFont()) GTEST_SKIP() << "no font";
    Engine::FontMetrics::SetCurrent(GameFont());
  }
  void TearDown() override {
    Engine::FontMetrics::SetCurrent(nullptr);
    LocalizationManager::SetLanguage(0);
    DinoTest::TearDown();
  }
};

// Level 13 (two digits), a four-digit score and two-digit counts, in each of the seven languages.
TEST_P(HudLayout, NoTwoHudElementsOverlapInAnyLanguage) {
  const HudCase c = GetParam();
  const std::vector<std::string> languages = LocalizationManager::GetSupportedLanguages();
  ASSERT_EQ(languages.size(), 7u);
  for (int language = 0; language < static_cast<int>(languages.size()); ++language) {
    SCOPED_TRACE(languages[language]);
    LocalizationManager::SetLanguage(language);
    GameState::Default().Get<LevelIndexSavable>()->SetValue(12);
    ComposeGame(MakeLevel([&](CustomLevel& l) {
      l.gameType = c.type;
      l.numberOfShots = c.shots;
      l.numberItemsToWin = c.targets;
    }));
    Frames(1);
    Seconds(1.0f);
    RequestPlay();
    Seconds(0.6f);
    ScoreAdded(40, 8880, Engine::Vector3(0.0f)).Invoke();
    if (c.shots >= 0) ChangeNumberShots(12).Invoke();
    if (c.targets > 1) ChangeNumberItemsToWin(12).Invoke();
    Seconds(2.0f);

    struct Shown {
      std::string name;
      Rect rect;
    };
    std::vector<Shown> shown;
    for (Engine::Text* label : ui.level->gameObject().GetComponentsInChildren<Engine::Text>()) {
      if (label->text.empty() || label->gameObject().GetComponentInParent<Engine::Button>()) continue;
      shown.push_back(
          {label->gameObject().name + "/" + label->transform().Parent()->gameObject().name + " '" + label->text + "'",
           InkRect(*label)});
    }
    for (Engine::Button* button : ui.level->gameObject().GetComponentsInChildren<Engine::Button>())
      shown.push_back(
          {button->gameObject().name, button->gameObject().GetComponent<Engine::RectTransform>()->GetScreenRect()});
    if (c.type == GameType::WithHealth) {
      ASSERT_TRUE(dinoUi.health->gameObject().ActiveInHierarchy());
      // The bar with the heart at its end is one element.
      Rect bar = dinoUi.health->gameObject().GetComponent<Engine::RectTransform>()->GetScreenRect();
      for (Engine::Image* part : dinoUi.health->gameObject().GetComponentsInChildren<Engine::Image>()) {
        const Rect r = part->rectTransform()->GetScreenRect();
        const float x0 = std::min(bar.xMin(), r.xMin()), y0 = std::min(bar.yMin(), r.yMin());
        bar = Rect{x0, y0, std::max(bar.xMax(), r.xMax()) - x0, std::max(bar.yMax(), r.yMax()) - y0};
      }
      shown.push_back({"the health bar", bar});
    }
    ASSERT_GE(shown.size(), 3u);
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_GE(shown[i].rect.xMin(), 0.0f) << shown[i].name;
      EXPECT_LE(shown[i].rect.xMax(), static_cast<float>(Engine::Screen::Width())) << shown[i].name;
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(RectsOverlap(shown[i].rect, shown[j].rect)) << shown[i].name << " overlaps " << shown[j].name;
    }
    scene.reset();
  }
}

// Every panel's title, in every language, keeps clear of its card's edges.
TEST_F(HudLayout, PanelTitlesStayInsideTheirCardsInEveryLanguage) {
  const std::vector<std::string> languages = LocalizationManager::GetSupportedLanguages();
  for (int language = 0; language < static_cast<int>(languages.size()); ++language) {
    SCOPED_TRACE(languages[language]);
    LocalizationManager::SetLanguage(language);
    ComposeGame(MakeLevel());
    Frames(2);
    int titles = 0;
    for (Engine::Text* title : scene->FindObjectsOfType<Engine::Text>(true)) {
      if (title->gameObject().name != "Title" || title->text.empty()) continue;
      // A panel not shown yet fits its title on its first shown frame: that step, now.
      if (auto* fit = title->gameObject().GetComponent<FitText>()) fit->Fit();
      ++titles;
      Engine::Transform* parent = title->transform().Parent();
      auto* card = parent->gameObject().GetComponent<Engine::RectTransform>();
      const Rect ink = InkRect(*title), box = card->GetScreenRect();
      const float margin = 12.0f * box.width / card->GetRect().width;
      EXPECT_GE(ink.xMin(), box.xMin() + margin) << "'" << title->text << "' on " << parent->gameObject().name;
      EXPECT_LE(ink.xMax(), box.xMax() - margin) << "'" << title->text << "' on " << parent->gameObject().name;
      EXPECT_EQ(title->Layout().lines.size(), 1u) << "'" << title->text << "' breaks into lines";
    }
    EXPECT_GE(titles, 5);
    scene.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, HudLayout,
                         ::testing::Values(HudCase{"Classic", GameType::Classic, -1, 3},
                                           HudCase{"Shots", GameType::WihtShots, 12, 2},
                                           HudCase{"Health", GameType::WithHealth, -1, 2},
                                           HudCase{"HealthWithShots", GameType::WithHealth, 12, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace DinoTesting
