#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIGraphics.hpp"

namespace Engine::Testing {
namespace {

const UIGraphicEntry* EntryOf(const std::vector<UIGraphicEntry>& entries, const Graphic& graphic) {
  for (const auto& e : entries)
    if (e.graphic == &graphic) return &e;
  return nullptr;
}

TEST_F(UiFixture, NestedGroupsMultiplyOpacityAndPassTheirFlagsDown) {
  RectTransform& outer = Element("Outer", {600, 600});
  RectTransform& inner = Element("Inner", outer.transform(), {400, 400});
  RectTransform& leaf = Element("Leaf", inner.transform(), {200, 200});
  Image& image = ImageOn(leaf);
  CanvasGroup* outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
  CanvasGroup* innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
  outerGroup->alpha = 0.5f;
  innerGroup->alpha = 0.4f;

  auto entries = CollectUIGraphics(scene);
  ASSERT_NE(EntryOf(entries, image), nullptr);
  EXPECT_FLOAT_EQ(EntryOf(entries, image)->alpha, 0.2f);
  EXPECT_EQ(RaycastUI(entries, centre), &image);

  // The inner group still says "touchable", but the outer one no longer does.
  outerGroup->blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::StateOf(leaf.gameObject()).blocksRaycasts);
  EXPECT_FALSE(events->IsPointerOverUI(centre));
  EXPECT_FALSE(Input::IsPointerOverUI(centre));  // the hook the touch input asks

  // A disabled group component is no group at all.
  outerGroup->SetEnabled(false);
  entries = CollectUIGraphics(scene);
  EXPECT_FLOAT_EQ(EntryOf(entries, image)->alpha, 0.4f);
  EXPECT_TRUE(Input::IsPointerOverUI(centre));

  innerGroup->interactable = false;
  EXPECT_FALSE(CanvasGroup::StateOf(leaf.gameObject()).interactable);
  EXPECT_TRUE(Input::IsPointerOverUI(centre));  // not interactable still takes the touch
}

TEST_F(UiFixture, MasksClipTheirChildrenAndNest) {
  RectTransform& viewport = Element("Viewport", {200, 200});
  viewport.gameObject().AddComponent<Mask>();
  RectTransform& content = Element("Content", viewport.transform(), {1000, 100});
  Image& wide = ImageOn(content);
  EXPECT_EQ(events->RaycastTop(centre + Vector2(90, 0)), &wide);
  EXPECT_EQ(events->RaycastTop(centre + Vector2(300, 0)), nullptr);  // on the image, outside the mask

  // A second, smaller mask inside: the clip is the intersection.
  RectTransform& inner = Element("InnerViewport", viewport.transform(), {100, 400}, {80, 0});
  inner.gameObject().AddComponent<Mask>();
  RectTransform& tall = Element("Tall", inner.transform(), {100, 1000});
  Image& tallImage = ImageOn(tall);
  auto entries = CollectUIGraphics(scene);
  ASSERT_TRUE(EntryOf(entries, tallImage)->clip.has_value());
  const Rect clip = *EntryOf(entries, tallImage)->clip;
  EXPECT_FLOAT_EQ(clip.x, 570);
  EXPECT_FLOAT_EQ(clip.width, 70);  // 570..640: the outer mask ends at 640
  EXPECT_FLOAT_EQ(clip.y, 860);
  EXPECT_FLOAT_EQ(clip.height, 200);
  EXPECT_EQ(events->RaycastTop(centre + Vector2(60, 80)), &tallImage);
  EXPECT_EQ(events->RaycastTop(centre + Vector2(60, 150)), nullptr);

  viewport.gameObject().GetComponent<Mask>()->SetEnabled(false);
  EXPECT_EQ(events->RaycastTop(centre + Vector2(300, 0)), &wide);
}

TEST_F(UiFixture, OnlyActiveEnabledTouchableTargetsTakeTouches) {
  RectTransform& back = Element("Back", {500, 500});
  Image& backImage = ImageOn(back);
  RectTransform& front = Element("Front", {500, 500});
  Image& frontImage = ImageOn(front);
  ASSERT_EQ(events->RaycastTop(centre), &frontImage);  // later sibling on top

  struct Case {
    const char* what;
    std::function<void(bool)> set;  // true: make the front one not take touches
  };
  const Case cases[] = {
      {"inactive object", [&](bool off) { front.gameObject().SetActive(!off); }},
      {"disabled graphic", [&](bool off) { frontImage.SetEnabled(!off); }},
      {"not a raycast target", [&](bool off) { frontImage.raycastTarget = !off; }},
      {"untouchable group",
       [&](bool off) {
         auto* g = front.gameObject().GetComponent<CanvasGroup>();
         if (!g) g = front.gameObject().AddComponent<CanvasGroup>();
         g->blocksRaycasts = !off;
       }},
      {"inactive parent",
       [&](bool off) {
         front.transform().SetParent(off ? &scene.CreateObject("Off").transform() : &canvas->transform(), false);
         if (off) front.transform().Parent()->gameObject().SetActive(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(true);
    EXPECT_EQ(events->RaycastTop(centre), &backImage);
    c.set(false);
    EXPECT_EQ(events->RaycastTop(centre), &frontImage);
  }

  // Fully transparent graphics still take touches (only the flags decide).
  frontImage.color.a = 0;
  EXPECT_EQ(events->RaycastTop(centre), &frontImage);

  canvas->SetEnabled(false);
  EXPECT_FALSE(events->IsPointerOverUI(centre));
}

TEST_F(UiFixture, CanvasSortingOrderDecidesWhatIsOnTop) {
  Canvas& popup = UI::CreateCanvas(scene, "Popup", 5);
  Image& below = ImageOn(Element("Base", {300, 300}));
  RectTransform& popupRect = UI::CreateElement(scene, "Window", popup.transform());
  popupRect.Pin(Vector2(0.5f), {300, 300});
  Image& above = ImageOn(popupRect);
  EXPECT_EQ(events->RaycastTop(centre), &above);

  popup.sortingOrder = -1;
  EXPECT_EQ(events->RaycastTop(centre), &below);

  // A nested canvas sorts its subtree by its own order, above a later root canvas.
  Canvas& later = UI::CreateCanvas(scene, "Later", 1);
  Image& laterImage = ImageOn([&]() -> RectTransform& {
    RectTransform& r = UI::CreateElement(scene, "LaterImage", later.transform());
    r.Pin(Vector2(0.5f), {300, 300});
    return r;
  }());
  EXPECT_EQ(events->RaycastTop(centre), &laterImage);
  RectTransform& panel = Element("Panel", {300, 300});
  Canvas* nested = panel.gameObject().AddComponent<Canvas>();
  nested->sortingOrder = 10;
  Image& panelImage = ImageOn(panel);
  EXPECT_FALSE(nested->IsRootCanvas());
  EXPECT_EQ(events->RaycastTop(centre), &panelImage);
  nested->SetEnabled(false);
  EXPECT_EQ(events->RaycastTop(centre), &laterImage);
}

TEST_F(UiFixture, TheGameAsksWhetherAPointIsOverUI) {
  Text* label = Element("Label", {400, 100}, {0, 500}).gameObject().AddComponent<Text>();
  label->text = "Hello";
  EXPECT_TRUE(Input::IsPointerOverUI(centre + Vector2(0, 500)));
  EXPECT_FALSE(Input::IsPointerOverUI(centre));
  label->raycastTarget = false;
  EXPECT_FALSE(Input::IsPointerOverUI(centre + Vector2(0, 500)));
}

}  // namespace
}  // namespace Engine::Testing
