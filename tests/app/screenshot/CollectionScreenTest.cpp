#include <gtest/gtest.h>

#include "GameShotFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/framework/events/Records.hpp"
#include "game/meta/collection/Collection.hpp"
#include "game/meta/collection/CollectionPanel.hpp"
#include "game/meta/collection/CollectionPreviewGenerator.hpp"
#include "game/scene/dino/DinoSkins.hpp"

namespace ShotTesting {
namespace {

// The collection's previews with the real renderer: photographed from the models, off the first frame.
class CollectionScreen : public GameShotTest {
 protected:
  void SetUp() override {
    GameShotTest::SetUp();
    // The collection lives for the whole run: forget what an earlier game of this run photographed.
    if (Collection* c = Collection::Instance())
      for (Collectible* x : c->Collectibles()) x->runtimePreview.reset();
  }
  static Engine::Color BodyOf(const std::string& id) {
    for (const DinoSkin& s : DinoSkins())
      if (s.id == id) return s.body;
    return Engine::Color::Black();
  }
  // The mean colour of the picture's opaque pixels and how many there are.
  static std::pair<Engine::Color, int> Opaque(const Engine::RenderTexture& p) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x)
        if (const Engine::Rgba8 px = p.Pixel(x, y); px.a == 255) {
          r += px.r, g += px.g, b += px.b;
          ++n;
        }
    if (n == 0) return {Engine::Color::Black(), 0};
    return {Engine::Color(static_cast<float>(r / n / 255), static_cast<float>(g / n / 255),
                          static_cast<float>(b / n / 255)),
            n};
  }
};

TEST_F(CollectionScreen, EachSkinIsPhotographedOnAClearGroundOneFrameAtATimeAfterTheFirst) {
  Start();
  if (IsSkipped()) return;
  ASSERT_NE(Collection::Instance(), nullptr);
  const auto all = Collection::Instance()->Collectibles();
  Frames(1);
  for (Collectible* c : all) EXPECT_EQ(c->runtimePreview, nullptr) << "the first frame waits for no photograph";
  auto taken = [&] {
    int n = 0;
    for (Collectible* c : all) n += c->runtimePreview != nullptr;
    return n;
  };
  // The goal icons come first, one a frame like the previews.
  for (int frame = 2; frame < 40 && taken() == 0; ++frame) Frames(1);
  EXPECT_EQ(taken(), 1);
  Frames(1);
  EXPECT_EQ(taken(), 2) << "one a frame";
  Frames(static_cast<int>(all.size()) + 2);
  auto* generator = game->Scene().FindObjectOfType<CollectionPreviewGenerator>(true);
  ASSERT_NE(generator, nullptr);
  EXPECT_TRUE(generator->IsDone());
  EXPECT_FALSE(generator->gameObject().ActiveSelf());
  for (Collectible* c : all) {
    SCOPED_TRACE(c->UniqueId());
    ASSERT_NE(c->runtimePreview, nullptr);
    const Engine::RenderTexture& p = *c->runtimePreview;
    EXPECT_EQ(p.Width(), Engine::Screen::Width());
    EXPECT_EQ(p.Height(), static_cast<int>(static_cast<float>(p.Width()) / 1.5f));
    EXPECT_EQ(p.Pixel(2, 2).a, 0) << "a see-through ground";
    const auto [mean, count] = Opaque(p);
    EXPECT_GT(count, p.Width() * p.Height() / 20) << "the model fills a good part of it";
    EXPECT_LT(count, p.Width() * p.Height() * 3 / 4) << "and stands inside it";
    EXPECT_EQ(p.Pixel(p.Width() / 2, 0).a, 0) << "nothing cut at the top";
    (void)mean;
  }
  Keep(*all[1]->runtimePreview, "collection-preview-Dino-02.png");
  for (const char* id : {"Dino-02", "Dino-06", "Dino-10", "Dino-12"})  // the drawn stand-ins, to look at
    if (const auto drawn = Collection::Instance()->Find(id)->preview)
      Keep(*drawn, std::string("collection-drawn-") + id + ".png");
  // The skin's body colour is in its own photograph: a blue dinosaur is bluer than a green one.
  const auto blue = Opaque(*Collection::Instance()->Find("Dino-02")->runtimePreview).first;
  const auto green = Opaque(*Collection::Instance()->Find("Dino-01")->runtimePreview).first;
  EXPECT_GT(blue.b - blue.g, green.b - green.g);
  (void)BodyOf;
}

TEST_F(CollectionScreen, OpeningTheCollectionEarlyFinishesThePhotographsAndShowsThem) {
  Start();
  if (IsSkipped()) return;
  Frames(2);
  int taken = 0;
  for (Collectible* c : Collection::Instance()->Collectibles()) taken += c->runtimePreview != nullptr;
  ASSERT_LT(taken, static_cast<int>(Collection::Instance()->Collectibles().size())) << "still photographing";
  CollectionPanelRequested().Invoke();  // what the collection button asks for
  Seconds(0.5f);
  auto* panel = game->Scene().FindObjectOfType<CollectionPanel>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsInitialized());
  for (const auto& s : panel->sections)
    for (const auto& tile : s->elements)
      if (tile->collectible) {
        EXPECT_NE(tile->collectible->runtimePreview, nullptr) << tile->collectible->UniqueId();
        EXPECT_EQ(tile->previewImage->texture, tile->collectible->runtimePreview) << tile->collectible->UniqueId();
      }
  const Engine::RenderTexture picture = Picture();
  Keep(picture, "collection-panel.png");
  // The featured view shows the green first skin.
  const PictureRect view = PictureRectOf(panel->featuredElement->previewImage->rectTransform()->GetScreenRect());
  const int green =
      CountPixels(picture, view, [](Engine::Rgba8 p) { return NearInHue(p, Engine::Color::Hex(0x6CC24A), 0.08f); });
  EXPECT_GT(green, (view.x1 - view.x0) * (view.y1 - view.y0) / 20);
}

}  // namespace
}  // namespace ShotTesting
