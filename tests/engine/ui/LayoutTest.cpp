#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <utility>

#include "UiFixture.hpp"

namespace Engine::Testing {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

struct LayoutCase {
  const char* name;
  int screenWidth, screenHeight;
  float match;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // screen pixels
};

class LayoutAtScreenSizes : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutAtScreenSizes, PlacesTheRectangleOnScreen) {
  const LayoutCase& c = GetParam();
  Screen::SetSize(c.screenWidth, c.screenHeight);
  canvas->matchWidthOrHeight = c.match;
  RectTransform& rect = UI::CreateElement(scene, "Element", canvas->transform());
  rect.SetAnchorMin(c.anchorMin);
  rect.SetAnchorMax(c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetAnchoredPosition(c.anchoredPosition);
  rect.SetSizeDelta(c.sizeDelta);
  ExpectRect(rect.GetScreenRect(), c.expected);
}

// Reference resolution 1080 × 1920 throughout.
// One case a row (kept out of the formatter).
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Scaler, LayoutAtScreenSizes,
    ::testing::Values(
        // A bar hanging 100 units below the top centre.
        LayoutCase{"TopAtReference", 1080, 1920, 0, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 100},
                   {440, 1720, 200, 100}},
        LayoutCase{"TopAtHalfSize", 540, 960, 0, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 100},
                   {220, 860, 100, 50}},
        // A taller phone matched by width: same pixel size, the top moves up with the screen.
        LayoutCase{"TopOnTallPhoneMatchWidth", 1080, 2340, 0, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100},
                   {200, 100}, {440, 2140, 200, 100}},
        // Matched by height: factor 2340 / 1920, the element grows.
        LayoutCase{"TopOnTallPhoneMatchHeight", 1080, 2340, 1, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100},
                   {200, 100}, {418.125f, 2096.25f, 243.75f, 121.875f}},
        // Stretched across the bottom quarter with 20 / 10 unit margins.
        LayoutCase{"StretchedBottomQuarter", 1080, 2340, 0, {0, 0}, {1, 0.25f}, {0.5f, 0.5f}, {0, 0}, {-40, -20},
                   {20, 10, 1040, 565}},
        // Pinned to the lower-right corner on a smaller screen (factor 2/3).
        LayoutCase{"LowerRightCorner", 720, 1280, 0, {1, 0}, {1, 0}, {1, 0}, {-30, 40}, {100, 50},
                   {633.333f, 26.667f, 66.667f, 33.333f}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(UiFixture, NestedElementsFollowTheirParentsPivotScaleAndRotation) {
  RectTransform& parent = Element("Parent", {400, 200});
  parent.SetPivot({0, 0});  // the parent's lower-left corner sits at the canvas centre
  RectTransform& child = UI::CreateElement(scene, "Child", parent.transform());
  child.Stretch();
  child.SetOffsetMin({10, 10});
  ExpectRect(child.GetScreenRect(), {550, 970, 390, 190});

  parent.transform().localScale = Vector3(0.5f, 0.5f, 1.0f);  // about the pivot
  ExpectRect(child.GetScreenRect(), {545, 965, 195, 95});

  parent.transform().localScale = Vector3(1.0f);
  parent.transform().localRotation = Math::Euler(0, 0, 90);  // turns counter-clockwise about the pivot
  ExpectRect(child.GetScreenRect(), {340, 970, 190, 390});
  EXPECT_TRUE(child.ContainsScreenPoint({400, 1300}));
  EXPECT_FALSE(child.ContainsScreenPoint({700, 1000}));  // where it lay before turning
}

TEST_F(UiFixture, OffsetsMoveOneEdgeAndKeepTheOther) {
  RectTransform& rect = Element("Safe", {0, 0});
  rect.Stretch();
  rect.SetOffsetMin({0, 80});
  rect.SetOffsetMax({0, -120});
  ExpectRect(rect.GetScreenRect(), {0, 80, 1080, 1720});
  rect.SetOffsetMin({30, 80});
  ExpectRect(rect.GetScreenRect(), {30, 80, 1050, 1720});
  EXPECT_EQ(rect.OffsetMax(), Vector2(0, -120));
}

TEST_F(UiFixture, MovingTheTransformIsTakenIntoTheAnchoredPositionAndKeptOnResize) {
  RectTransform& rect = Element("Moved", {100, 100});
  rect.SetAnchorMin({0, 0});  // lower-left anchored
  rect.SetAnchorMax({0, 0});
  rect.SetAnchoredPosition({100, 100});
  ExpectRect(rect.GetScreenRect(), {50, 50, 100, 100});

  rect.transform().SetPosition(Vector3(300, 400, 0));  // as a tween of the world position does
  ExpectRect(rect.GetScreenRect(), {250, 350, 100, 100});
  EXPECT_NEAR(rect.AnchoredPosition().x, 300, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().y, 400, 1e-3f);

  Screen::SetSize(540, 960);  // factor 0.5: same place in canvas units
  ExpectRect(rect.GetScreenRect(), {125, 175, 50, 50});

  rect.SetAnchoredPosition({200, 200});  // and code setting the field still wins over a stale transform
  ExpectRect(rect.GetScreenRect(), {75, 75, 50, 50});

  // Moved right after being made, before anything asked for its layout.
  RectTransform* fresh = nullptr;
  scene.Batch([&] {
    fresh = &UI::CreateElement(scene, "Fresh", canvas->transform());
    fresh->Pin(Vector2(0.5f), {20, 20}, {100, 0});
  });
  fresh->transform().SetPosition(Vector3(40, 60, 0));
  ExpectRect(fresh->GetScreenRect(), {35, 55, 10, 10});
}

// The frame lays out every element from an order of elements worked out once; what it places must
// follow every change made since: sizes, parents, elements made and destroyed, a second canvas.
TEST_F(UiFixture, TheFramesLayoutFollowsChangesToTheTree) {
  auto placed = [](RectTransform& r) { return Vector2(r.transform().Position()); };  // as the frame left it
  RectTransform& left = Element("Left", {200, 200}, {-300, 0});
  RectTransform& right = Element("Right", {400, 400}, {300, 0});
  RectTransform& corner = Element("Corner", left.transform(), {10, 10});
  corner.SetAnchorMin({0, 0});  // at its parent's lower-left corner
  corner.SetAnchorMax({0, 0});
  clock.Frames(scene, 1);
  EXPECT_EQ(placed(corner), centre + Vector2(-400, -100));

  left.SetSizeDelta({300, 100});
  clock.Frames(scene, 1);
  EXPECT_EQ(placed(corner), centre + Vector2(-450, -50));

  corner.transform().SetParent(&right.transform(), false);
  clock.Frames(scene, 1);
  EXPECT_EQ(placed(corner), centre + Vector2(100, -200));

  // Through a plain object between two elements.
  GameObject& plain = scene.CreateObject("Plain", &right.transform());
  corner.transform().SetParent(&plain.transform(), false);
  clock.Frames(scene, 1);
  EXPECT_EQ(corner.ParentRect().width, 0.0f);
  EXPECT_EQ(Vector2(corner.transform().LocalPosition()), Vector2(0, 0));

  scene.Destroy(left.gameObject());
  RectTransform& later = Element("Later", right.transform(), {10, 10});
  later.SetAnchorMin({1, 1});
  later.SetAnchorMax({1, 1});
  clock.Frames(scene, 1);
  EXPECT_EQ(placed(later), centre + Vector2(500, 200));

  Canvas& second = UI::CreateCanvas(scene, "Second");
  second.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  second.constantScaleFactor = 2.0f;
  later.transform().SetParent(&second.transform(), false);
  clock.Frames(scene, 1);
  EXPECT_EQ(later.GetCanvas(), &second);
  EXPECT_EQ(placed(later), centre + Vector2(540, 960));  // the screen's upper-right, 2 pixels a unit

  // The canvas's own element removed: the frame places the canvas and its elements without it.
  scene.Destroy(*second.gameObject().GetComponent<RectTransform>());
  clock.Frames(scene, 1);
  EXPECT_EQ(second.gameObject().GetComponent<RectTransform>(), nullptr);
  EXPECT_EQ(placed(later), centre + Vector2(540, 960));
}

TEST_F(UiFixture, TheCanvasRectSpansTheScreenInCanvasUnits) {
  auto* whole = canvas->gameObject().GetComponent<RectTransform>();
  ASSERT_NE(whole, nullptr);
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(w);
    Screen::SetSize(w, h);
    ExpectRect(whole->GetScreenRect(), {0, 0, float(w), float(h)});
    Vector2 local;
    ASSERT_TRUE(whole->ScreenPointToLocal({0, 0}, local));
    EXPECT_NEAR(local.x, -540, 1e-3f);  // matched by width: always 1080 units wide
    EXPECT_NEAR(local.y, -0.5f * h * 1080.0f / w, 1e-2f);
  }
}

// The factor is kept between calls: each of its inputs, changed alone, must be seen at once, and
// give what a canvas asked for the first time gives (and its rect what the factor implies).
TEST_F(UiFixture, TheScaleFactorFollowsEachOfItsInputs) {
  const std::pair<const char*, std::function<void(Canvas&)>> changes[] = {
      {"screen size", [](Canvas&) { Screen::SetSize(720, 1560); }},
      {"match", [](Canvas& c) { c.matchWidthOrHeight = 0.5f; }},
      {"screen height", [](Canvas&) { Screen::SetSize(720, 1280); }},
      {"reference width", [](Canvas& c) { c.referenceResolution.x = 800.0f; }},
      {"reference height", [](Canvas& c) { c.referenceResolution.y = 1500.0f; }},
      {"screen width", [](Canvas&) { Screen::SetSize(1000, 1560); }},
      {"constant pixel size", [](Canvas& c) { c.scaleMode = Canvas::ScaleMode::ConstantPixelSize; }},
      {"constant factor", [](Canvas& c) { c.constantScaleFactor = 2.5f; }},
      {"scaled with the screen again", [](Canvas& c) { c.scaleMode = Canvas::ScaleMode::ScaleWithScreenSize; }},
  };
  float before = canvas->ScaleFactor();
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change(*canvas);
    Canvas& fresh = *scene.CreateObject("Fresh").AddComponent<Canvas>();
    fresh.scaleMode = canvas->scaleMode;
    fresh.referenceResolution = canvas->referenceResolution;
    fresh.matchWidthOrHeight = canvas->matchWidthOrHeight;
    fresh.constantScaleFactor = canvas->constantScaleFactor;
    const float factor = canvas->ScaleFactor();
    EXPECT_NE(factor, before);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(factor), std::bit_cast<std::uint32_t>(fresh.ScaleFactor()));
    EXPECT_EQ(canvas->GetRect().width, static_cast<float>(Screen::Width()) / factor);
    before = factor;
  }
}

TEST_F(UiFixture, ScreenAndLocalPointsConvertBothWays) {
  RectTransform& parent = Element("Parent", {300, 300}, {100, -50});
  parent.transform().localScale = Vector3(1.5f, 0.75f, 1.0f);
  parent.transform().localRotation = Math::Euler(0, 0, 30);
  RectTransform& child = Element("Child", parent.transform(), {80, 40}, {20, 30});
  child.SetPivot({0.2f, 0.9f});
  for (const Vector2 local : {Vector2(0, 0), Vector2(15, -7), Vector2(-40, 33)}) {
    Vector2 back;
    ASSERT_TRUE(child.ScreenPointToLocal(child.LocalToScreen(local), back));
    EXPECT_NEAR(back.x, local.x, 1e-3f);
    EXPECT_NEAR(back.y, local.y, 1e-3f);
  }

  parent.transform().localScale = Vector3(0.0f);  // a panel scaled to nothing
  Vector2 ignored;
  EXPECT_FALSE(child.ScreenPointToLocal(centre, ignored));
  EXPECT_FALSE(child.ContainsScreenPoint(centre));
}

}  // namespace
}  // namespace Engine::Testing
