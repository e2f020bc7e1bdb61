#include <gtest/gtest.h>

#include "GlFixture.hpp"
#include "engine/gl/GlGraphics.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIObjects.hpp"

namespace Engine::Gl::Testing {
namespace {

// The UI over an empty 3D view, at a quarter of the reference resolution (1 canvas unit = 0.25 px).
struct UiDrawing : WithGlGraphics<> {
  Canvas* canvas = nullptr;
  const Rgba8 background{0x20, 0x30, 0x40, 255};

  UiDrawing() {
    Width = 270;
    Height = 480;
  }
  void SetUp() override {
    GlScene::SetUp();
    if (IsSkipped()) return;
    canvas = &UI::CreateCanvas(*scene);
  }
  RectTransform& Element(const char* name, Vector2 size, Vector2 position, Transform* parent = nullptr) {
    RectTransform& rt = UI::CreateElement(*scene, name, parent ? *parent : canvas->transform());
    rt.Pin({0.5f, 0.5f}, size, position);
    return rt;
  }
  Text& Label(const char* text, Vector2 size, Vector2 position, float fontSize = 120.0f) {
    Text* t = Element("label", size, position).gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = Color::White();
    return *t;
  }
  Image& Box(Vector2 size, Vector2 position, Color color, Transform* parent = nullptr) {
    Image* i = Element("image", size, position, parent).gameObject().AddComponent<Image>();
    i->color = color;
    return *i;
  }
  // The picture rectangle (x right, y down) of an element's screen rectangle.
  struct PixelRect {
    int x0, y0, x1, y1;
  };
  PixelRect Pixels(RectTransform& rt) const {
    const Rect r = rt.GetScreenRect();
    return {static_cast<int>(r.xMin()), Height - static_cast<int>(r.yMax()), static_cast<int>(r.xMax()),
            Height - static_cast<int>(r.yMin())};
  }
  // Pixels of the picture that differ from the background, inside or outside a rectangle.
  int Ink(const RenderTexture& p, PixelRect r, bool inside) const {
    int n = 0;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) {
        const bool in = x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
        if (in == inside && !Near(p.Pixel(x, y), background, 40)) ++n;
      }
    return n;
  }
};

TEST_F(UiDrawing, ALabelPutsInkInsideItsRectangleAndNowhereElse) {
  for (const char* text : {"Level 12", "Уровень 5", "Über Öl"}) {
    SCOPED_TRACE(text);
    Text& label = Label(text, {900, 220}, {0, 500});
    const RenderTexture p = Frame();
    const PixelRect r = Pixels(*label.rectTransform());
    EXPECT_GT(Ink(p, r, true), 150);
    EXPECT_EQ(Ink(p, r, false), 0);
    scene->Destroy(label.gameObject());
  }
}

// A light label over a light ground is lost; its dark outline and drop shadow carry it.
TEST_F(UiDrawing, AnOutlinedLabelOverWhiteHasDarkInkAroundItsLettersAndAShadowBelow) {
  Box({1080, 1920}, {0, 0}, Color::White());
  Text& label = Label("Great!", {900, 220}, {0, 0});
  label.color = Color::Hex(0xFFF275);
  const PixelRect r = Pixels(*label.rectTransform());
  auto dark = [&](const RenderTexture& p) {
    int n = 0;
    for (int y = r.y0; y < r.y1 + 10; ++y)
      for (int x = r.x0; x < r.x1; ++x) {
        const Rgba8 px = p.Pixel(x, y);
        if (px.r < 100 && px.g < 100 && px.b < 100) ++n;
      }
    return n;
  };
  EXPECT_EQ(dark(Frame()), 0) << "without an outline nothing dark is drawn";

  label.outlineColor = Color::Hex(0x3B2314);
  label.outlineWidth = 8.0f;
  const int outlined = dark(Frame());
  EXPECT_GT(outlined, 150) << "the outline";
  label.shadowColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
  label.shadowOffset = {0.0f, -16.0f};
  const RenderTexture shadowed = Frame();
  EXPECT_GT(dark(shadowed), outlined) << "the shadow adds dark ink, below the letters";
  // The letters keep their own colour over the outline.
  int yellow = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x)
      if (Near(shadowed.Pixel(x, y), {0xFF, 0xF2, 0x75, 255}, 30)) ++yellow;
  EXPECT_GT(yellow, 100);
}

TEST_F(UiDrawing, WithoutACameraTheUiStillShowsOverBlack) {
  Box({400, 400}, {0, 0}, Color(1, 0, 0));
  scene->Destroy(camera->gameObject());
  const RenderTexture p = Frame();
  EXPECT_TRUE(Near(p.Pixel(Width / 2, Height / 2), {255, 0, 0, 255}, 1));
  EXPECT_TRUE(Near(p.Pixel(2, 2), {0, 0, 0, 255}, 0));
}

TEST_F(UiDrawing, TheDrawnTextIsAsWideAsTheLayoutMeasuredIt) {
  Text& label = Label("Snackasaurus", {1000, 220}, {0, 0});
  const RenderTexture p = Frame();
  const PixelRect r = Pixels(*label.rectTransform());
  int left = Width, right = -1;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = 0; x < Width; ++x)
      if (!Near(p.Pixel(x, y), background, 40)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  const float measured = MeasureText(label.text, label.fontSize, false) * canvas->ScaleFactor();
  // Ink stops short of the pen's advance by the side bearings: a few pixels at this size.
  EXPECT_NEAR(static_cast<float>(right - left + 1), measured, 6.0f);
  EXPECT_NEAR((left + right) * 0.5f, Width * 0.5f, 3.0f) << "centred text";
}

TEST_F(UiDrawing, RoundedCornersCirclesMasksAndGroupOpacity) {
  Image& rounded = Box({400, 400}, {-250, 500}, Color(1, 0, 0));
  rounded.shape = ImageShape::RoundedRectangle;
  rounded.cornerRadius = 120;
  Image& circle = Box({400, 400}, {250, 500}, Color(0, 1, 0));
  circle.shape = ImageShape::Circle;
  RectTransform& window = Element("window", {200, 200}, {-250, -300});
  window.gameObject().AddComponent<Mask>();
  Box({800, 800}, {0, 0}, Color(0, 0, 1), &window.transform());
  Image& faded = Box({200, 200}, {250, -300}, Color(1, 1, 1));
  faded.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;

  const RenderTexture p = Frame();
  const PixelRect rr = Pixels(*rounded.rectTransform()), cr = Pixels(*circle.rectTransform());
  EXPECT_TRUE(Near(p.Pixel((rr.x0 + rr.x1) / 2, (rr.y0 + rr.y1) / 2), {255, 0, 0, 255}, 1));
  EXPECT_TRUE(Near(p.Pixel(rr.x0 + 1, rr.y0 + 1), background, 0)) << "a rounded corner is cut off";
  EXPECT_TRUE(Near(p.Pixel(rr.x0 + 1, (rr.y0 + rr.y1) / 2), {255, 0, 0, 255}, 1)) << "its straight edge is not";
  EXPECT_TRUE(Near(p.Pixel(cr.x0 + 12, cr.y0 + 12), background, 0)) << "outside the circle";
  EXPECT_TRUE(Near(p.Pixel(cr.x0 + 1, (cr.y0 + cr.y1) / 2), {0, 255, 0, 255}, 40)) << "the circle's rim";

  const PixelRect mr = Pixels(window);
  EXPECT_TRUE(Near(p.Pixel((mr.x0 + mr.x1) / 2, (mr.y0 + mr.y1) / 2), {0, 0, 255, 255}, 1));
  EXPECT_TRUE(Near(p.Pixel(mr.x0 - 5, (mr.y0 + mr.y1) / 2), background, 0)) << "the mask clips its child";

  const PixelRect fr = Pixels(*faded.rectTransform());
  EXPECT_TRUE(Near(p.Pixel((fr.x0 + fr.x1) / 2, (fr.y0 + fr.y1) / 2),
                   {(0x20 + 255) / 2, (0x30 + 255) / 2, (0x40 + 255) / 2, 255}, 2));
}

TEST_F(UiDrawing, APanelOfButtonsAndLabelsIsOneDrawCall) {
  for (int i = 0; i < 20; ++i) {
    const Vector2 at(static_cast<float>(i % 4) * 250.0f - 375.0f, static_cast<float>(i / 4) * 300.0f - 600.0f);
    Image& button = Box({220, 120}, at, Color(0.9f, 0.5f, 0.1f));
    button.shape = ImageShape::RoundedRectangle;
    button.cornerRadius = 30;
    Label("Go", {220, 120}, at, 60.0f);
  }
  Frame();
  EXPECT_EQ(renderSystem->LastDrawList().uiBatches.size(), 1u);
  EXPECT_EQ(renderer->LastStats().drawCalls, 1);
}

TEST_F(UiDrawing, SpritesKeepTheirPictureTheRightWayUp) {
  // A picture that is red in its top half and blue in its bottom half.
  RenderTexture picture(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      auto* px = &picture.Pixels()[static_cast<size_t>((y * 8 + x) * 4)];
      px[0] = y < 4 ? 255 : 0;
      px[2] = y < 4 ? 0 : 255;
      px[3] = 255;
    }
  graphics->Overlay().AddSprite("flag", renderer->AddTexture(picture), {8, 8});
  Image& flag = Box({400, 400}, {-250, 0}, Color::White());
  flag.sprite = "flag";

  // A camera's picture of a yellow box above its centre, shown through the UI.
  MeshBuilder b;
  b.Box({2, 1, 1});
  Put(b.Share("bar"), {50, 1.5f, 5}, Color(1, 1, 0)).unlit = true;
  GameObject& eye = scene->CreateObject("preview");
  eye.transform().SetLocalPosition({50, 0, 0});
  auto* previewCamera = eye.AddComponent<Camera>();
  previewCamera->backgroundColor = Color(0, 0, 0);
  RenderTexture preview(64, 64);
  ASSERT_TRUE(renderSystem->RenderToTexture(*scene, *previewCamera, preview));
  graphics->Overlay().AddSprite("preview", renderer->TextureOf(preview), {64, 64}, true);
  Image& shown = Box({400, 400}, {250, 0}, Color::White());
  shown.sprite = "preview";

  const RenderTexture p = Frame();
  const PixelRect fr = Pixels(*flag.rectTransform());
  const int fx = (fr.x0 + fr.x1) / 2;
  EXPECT_TRUE(Near(p.Pixel(fx, fr.y0 + 5), {255, 0, 0, 255}, 2)) << "top of the sprite";
  EXPECT_TRUE(Near(p.Pixel(fx, fr.y1 - 5), {0, 0, 255, 255}, 2)) << "bottom of the sprite";

  const PixelRect sr = Pixels(*shown.rectTransform());
  const int sx = (sr.x0 + sr.x1) / 2, sy = sr.y0 + (sr.y1 - sr.y0) * 23 / 100;  // where the box sits in the preview
  EXPECT_TRUE(Near(preview.Pixel(32, 15), {255, 255, 0, 255}, 2)) << "the box is in the upper part of the preview";
  EXPECT_TRUE(Near(p.Pixel(sx, sy), {255, 255, 0, 255}, 2)) << "and shown there in the UI";
  EXPECT_TRUE(Near(p.Pixel(sx, sr.y1 - 5), {0, 0, 0, 255}, 2));
}

// A scene built before there is a renderer (GlGraphics::Prepare: a page builds its scene while the
// browser sets up its drawing) lays out with the same font, draws and photographs nothing, and once
// given the renderer draws exactly what a scene that had it from the start draws: text, shapes and
// a picture shown through an Image.
TEST_F(UiDrawing, AUiBuiltBeforeItsRendererDrawsTheSameOnceItHasOne) {
  auto picture = std::make_shared<RenderTexture>(4, 4);
  for (std::size_t i = 0; i < picture->Pixels().size(); i += 4) {
    picture->Pixels()[i + 1] = 200;
    picture->Pixels()[i + 3] = 255;
  }
  struct Built {
    float measured;
    Image* shown;
  };
  const auto build = [&](Scene& s) -> Built {
    Canvas& c = UI::CreateCanvas(s);
    const auto element = [&](Vector2 size, Vector2 at) -> GameObject& {
      RectTransform& rt = UI::CreateElement(s, "element", c.transform());
      rt.Pin({0.5f, 0.5f}, size, at);
      return rt.gameObject();
    };
    Text* label = element({900, 220}, {0, 500}).AddComponent<Text>();
    label->text = "Snackasaurus";
    label->fontSize = 120.0f;
    label->color = Color::White();
    Image* round = element({300, 300}, {-250, -300}).AddComponent<Image>();
    round->shape = ImageShape::Circle;
    round->color = Color(1, 0, 0);
    Image* shown = element({300, 300}, {250, -300}).AddComponent<Image>();
    shown->texture = picture;
    return {MeasureText(label->text, label->fontSize, false), shown};
  };
  const Built first = build(*scene);
  const RenderTexture expected = Frame();
  const PixelRect sr = Pixels(*first.shown->rectTransform());
  EXPECT_TRUE(Near(expected.Pixel((sr.x0 + sr.x1) / 2, (sr.y0 + sr.y1) / 2), {0, 200, 0, 255}, 2)) << "the picture";

  Scene late;
  std::string why;
  GlGraphicsOptions o;
  o.samples = 0;
  auto lateGraphics = GlGraphics::Prepare(late, o, why);
  ASSERT_NE(lateGraphics, nullptr) << why;
  EXPECT_FALSE(lateGraphics->HasRenderer());
  GameObject& eye = late.CreateObject("camera");
  eye.tag = "MainCamera";
  eye.transform().SetLocalPosition({0, 0, -5});
  eye.AddComponent<Camera>()->backgroundColor = Color::Hex(0x203040);
  const float measured = build(late).measured;
  EXPECT_FLOAT_EQ(measured, MeasureText("Snackasaurus", 120.0f, false)) << "laid out with the drawing's font";
  RenderTexture target(8, 8);
  EXPECT_FALSE(lateGraphics->System().RenderToTexture(late, *eye.GetComponent<Camera>(), target));
  late.Tick(1.0f / 60.0f);  // nothing to draw with: no failure either

  ASSERT_TRUE(lateGraphics->AttachRenderer(why)) << why;
  ASSERT_TRUE(lateGraphics->HasRenderer());
  late.Tick(1.0f / 60.0f);
  const auto drawn = lateGraphics->Renderer().ReadLastFrame();
  ASSERT_TRUE(drawn.has_value());
  ASSERT_EQ(drawn->Width(), expected.Width());
  ASSERT_EQ(drawn->Height(), expected.Height());
  EXPECT_TRUE(drawn->Pixels() == expected.Pixels()) << "the late scene's picture differs";
  const PixelRect none{0, 0, 0, 0};
  EXPECT_GT(Ink(*drawn, none, false), 1000) << "and it is not an empty one";
}

// Labels laid out ahead (UiOverlay::PrepareLayouts, while a page waits for its drawing context)
// save the first frame that work only while the label is as it was: a change to any input of the
// layout in between (a Start setting its text, style, box, or other font metrics) is laid out
// again. Either way the first frame draws what a scene that prepared nothing draws.
TEST_F(UiDrawing, LayoutsMadeAheadServeTheFirstFrameOnlyForTheSameInputs) {
  struct Case {
    const char* name;
    bool startsHidden;
    bool layoutChanges;  // laid out in the first frame although prepared
    bool shows;          // the picture differs from the unchanged label's
    void (*change)(Text&);
  };
  const Case cases[] = {
      {"nothing changed", false, false, false, [](Text&) {}},
      {"shown by a Start", true, false, false, [](Text& t) { t.gameObject().SetActive(true); }},
      {"text", false, true, true, [](Text& t) { t.text = "Snack time at level 13"; }},
      {"font size", false, true, true, [](Text& t) { t.fontSize = 100.0f; }},
      // The atlas has one face: bold is laid out again, with the same advances.
      {"bold", false, true, false, [](Text& t) { t.bold = true; }},
      {"alignment", false, true, true, [](Text& t) { t.alignment = TextAlignment::UpperLeft; }},
      {"wrap", false, true, true, [](Text& t) { t.wrap = false; }},
      {"line spacing", false, true, true, [](Text& t) { t.lineSpacing = 1.5f; }},
      {"box", false, true, true, [](Text& t) { t.rectTransform()->Pin({0.5f, 0.5f}, {700, 600}, {0, 300}); }},
      {"font metrics", false, true, true, [](Text&) { FontMetrics::SetCurrent(std::make_shared<FixedFontMetrics>()); }},
  };
  struct Drawn {
    RenderTexture picture{1, 1};
    int prepared = 0;
    long laidOut = 0;
  };
  // A scene of its own per start: the label, laid out ahead or not, then changed, then one frame.
  const auto start = [&](const Case& c, bool prepare) {
    Drawn d;
    Scene s;
    std::string why;
    GlGraphicsOptions o;
    o.samples = 0;
    auto g = GlGraphics::Install(s, o, why);
    EXPECT_NE(g, nullptr) << why;
    if (!g) return d;
    GameObject& eye = s.CreateObject("camera");
    eye.tag = "MainCamera";
    eye.transform().SetLocalPosition({0, 0, -5});
    eye.AddComponent<Camera>()->backgroundColor = Color::Hex(0x203040);
    Canvas& canvas = UI::CreateCanvas(s);
    RectTransform& rt = UI::CreateElement(s, "label", canvas.transform());
    rt.Pin({0.5f, 0.5f}, {900, 600}, {0, 300});
    Text* label = rt.gameObject().AddComponent<Text>();
    label->text = "Snack time at level 12";
    label->fontSize = 120.0f;
    label->color = Color::White();
    if (c.startsHidden) rt.gameObject().SetActive(false);
    if (prepare) d.prepared = g->Overlay().PrepareLayouts(s);
    c.change(*label);
    s.Tick(1.0f / 60.0f);
    d.laidOut = g->Overlay().LayoutsMade();
    EXPECT_EQ(g->Overlay().PrepareLayouts(s), 0) << "nothing is prepared once a frame was built";
    if (auto p = g->Renderer().ReadLastFrame()) d.picture = std::move(*p);
    return d;
  };
  const RenderTexture unchanged = start(cases[0], false).picture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawn plain = start(c, false);
    const Drawn ahead = start(c, true);
    EXPECT_EQ(plain.laidOut, 1);
    // A hidden label is not laid out ahead: the first frame lays it out if it is shown by then.
    EXPECT_EQ(ahead.prepared, c.startsHidden ? 0 : 1);
    EXPECT_EQ(ahead.laidOut, c.startsHidden || !c.layoutChanges ? 1 : 2) << "laid out again only after a change";
    ASSERT_EQ(ahead.picture.Width(), plain.picture.Width());
    EXPECT_TRUE(ahead.picture.Pixels() == plain.picture.Pixels()) << "the first frame differs";
    EXPECT_EQ(plain.picture.Pixels() != unchanged.Pixels(), c.shows) << "the change shows";
  }
}

TEST(FontAtlasTest, PacksEveryCyrillicLetterAndDecodesBadUtf8Safely) {
  std::string why;
  auto font = FontAtlas::Load(FontAtlas::DefaultFontPath(), why);
  ASSERT_NE(font, nullptr) << why;
  EXPECT_GE(font->BakedPixelSize(), 32.0f) << "sharp enough for large titles";
  for (char32_t cp = 0x400; cp <= 0x45F; ++cp) EXPECT_TRUE(font->Has(cp)) << std::hex << static_cast<unsigned>(cp);
  for (char32_t cp = U'!'; cp <= U'~'; ++cp) EXPECT_TRUE(font->Has(cp));
  EXPECT_FALSE(font->Has(U'漢'));
  EXPECT_EQ(&font->Find(U'漢'), &font->Find(U'?'));
  EXPECT_GT(font->Measure("WW", 40), font->Measure("ii", 40));
  EXPECT_NEAR(font->Measure("Hello", 80), 2 * font->Measure("Hello", 40), 0.01f);

  EXPECT_EQ(FontAtlas::Decode("Aж€"), U"Aж€");
  EXPECT_EQ(FontAtlas::Decode("\xFF"
                              "a"),
            U"\uFFFDa");
  EXPECT_EQ(FontAtlas::Decode("a\xD0"), U"a\uFFFD") << "a sequence cut short";
  EXPECT_EQ(FontAtlas::Decode("\xC0\xAF"), U"\uFFFD\uFFFD") << "an overlong encoding";

  EXPECT_EQ(FontAtlas::Load("/nonexistent.ttf", why), nullptr);
  EXPECT_NE(why.find("/nonexistent.ttf"), std::string::npos);
}

}  // namespace
}  // namespace Engine::Gl::Testing
