#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/FontMetrics.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/ui/FitText.hpp"

using namespace Engine;

namespace {

// Glyphs of different widths, so that a text of the same length but other letters measures
// differently.
class UnevenMetrics : public FontMetrics {
 public:
  float Advance(char32_t codePoint, float fontSize, bool bold) const override {
    return fontSize * (0.4f + static_cast<float>(codePoint % 5) * 0.1f + (bold ? 0.05f : 0.0f));
  }
};

// One HUD row: a label on the left, the centre label, a plain rectangle on the right.
struct HudRowParts {
  Text* left = nullptr;
  Text* centre = nullptr;
  RectTransform* right = nullptr;
  HudRowLayout* row = nullptr;
};

constexpr float DesignedSize = 72.0f;

class HudRowTest : public ::testing::Test {
 protected:
  HudRowTest() { Screen::Reset(); }
  ~HudRowTest() override {
    FontMetrics::SetCurrent(nullptr);
    Screen::Reset();
  }

  Text& Label(Transform& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, const char* text) {
    RectTransform& rect = UI::CreateElement(scene, name, parent);
    rect.Pin(anchor, size, position);
    Text& label = *rect.gameObject().AddComponent<Text>();
    label.text = text;
    return label;
  }

  HudRowParts Build(float y) {
    HudRowParts parts;
    RectTransform& strip = UI::CreateElement(scene, "Row", canvas->transform());
    strip.Pin(Vector2(0.5f), Vector2(1080.0f, 120.0f), Vector2(0.0f, y));
    parts.left = &Label(strip.transform(), "Back", {0.0f, 0.5f}, {500.0f, 100.0f}, {250.0f, 0.0f}, "Back");
    parts.left->fontSize = 60.0f;
    parts.left->alignment = TextAlignment::MiddleLeft;
    parts.centre = &Label(strip.transform(), "Level", Vector2(0.5f), {600.0f, 100.0f}, Vector2(0.0f), "Level 12");
    parts.centre->fontSize = DesignedSize;
    parts.right = &UI::CreateElement(scene, "Shots", strip.transform());
    parts.right->Pin({1.0f, 0.5f}, {200.0f, 100.0f}, {-100.0f, 0.0f});
    parts.row = MakeRow(parts);
    return parts;
  }

  HudRowLayout* MakeRow(const HudRowParts& parts) {
    auto* row = parts.centre->gameObject().AddComponent<HudRowLayout>();
    row->centre = parts.centre;
    row->left.emplace_back(parts.left->gameObject().GetComponent<RectTransform>());
    row->right.emplace_back(parts.right);
    return row;
  }

  Scene scene;
  TestClock clock{1.0f / 60.0f};
  Canvas* canvas = &UI::CreateCanvas(scene);
};

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// A row lays itself out every frame from what its labels measure now. One row lives through every
// change below; its twin is made afresh after each (back at the designed size and place), so it
// has seen none of the earlier frames. Both must place and size the centre alike, bit for bit.
TEST_F(HudRowTest, ALongLivedRowLaysOutAsARowMadeAfreshAfterEachChange) {
  HudRowParts lived = Build(300.0f), fresh = Build(-300.0f);
  auto uneven = std::make_shared<UnevenMetrics>();
  const struct {
    const char* what;
    std::function<void(HudRowParts&)> change;
    bool moves;  // whether the centre ends elsewhere or at another size than the frame before
  } steps[] = {
      {"the left label's text grows", [](HudRowParts& p) { p.left->text = "Back to the main menu"; }, true},
      {"the left label's size shrinks", [](HudRowParts& p) { p.left->fontSize = 30.0f; }, true},
      {"the left label turns bold", [](HudRowParts& p) { p.left->bold = true; }, true},
      {"the right rectangle moves in",
       [](HudRowParts& p) { p.right->SetAnchoredPosition(Vector2(-300.0f, 0.0f)); }, true},
      {"the centre's text grows", [](HudRowParts& p) { p.centre->text = "Level 123456"; }, true},
      {"other font metrics", [&](HudRowParts&) { FontMetrics::SetCurrent(uneven); }, true},
      {"one letter of the left label", [](HudRowParts& p) { p.left->text = "Back to the main menx"; }, true},
      {"the default metrics again", [](HudRowParts&) { FontMetrics::SetCurrent(nullptr); }, true},
      {"the centre turns bold", [](HudRowParts& p) { p.centre->bold = true; }, true},
      {"the left label hidden", [](HudRowParts& p) { p.left->gameObject().SetActive(false); }, true},
      {"the left label shown", [](HudRowParts& p) { p.left->gameObject().SetActive(true); }, true},
      {"nothing", [](HudRowParts&) {}, false},
  };
  clock.Frames(scene, 1);
  Vector2 lastPosition = lived.centre->gameObject().GetComponent<RectTransform>()->AnchoredPosition();
  float lastSize = lived.centre->fontSize;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(lived);
    step.change(fresh);
    // The twin's row starts over from the designed state.
    fresh.row->SetEnabled(false);
    fresh.centre->fontSize = DesignedSize;
    fresh.centre->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(0.0f));
    fresh.row = MakeRow(fresh);
    clock.Frames(scene, 1);

    const Vector2 position = lived.centre->gameObject().GetComponent<RectTransform>()->AnchoredPosition();
    const Vector2 twin = fresh.centre->gameObject().GetComponent<RectTransform>()->AnchoredPosition();
    EXPECT_EQ(Bits(lived.centre->fontSize), Bits(fresh.centre->fontSize));
    EXPECT_EQ(Bits(position.x), Bits(twin.x));
    EXPECT_EQ(Bits(position.y), Bits(twin.y));
    EXPECT_EQ(step.moves, position != lastPosition || lived.centre->fontSize != lastSize)
        << "size " << lived.centre->fontSize << ", x " << position.x;
    lastPosition = position;
    lastSize = lived.centre->fontSize;
  }
}

}  // namespace
