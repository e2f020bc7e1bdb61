#include "game/scene/economy/EconomyScene.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "game/meta/collection/CollectionLoader.hpp"
#include "game/meta/collection/CollectionPanel.hpp"
#include "game/meta/collection/CollectionPreviewGenerator.hpp"
#include "game/meta/collection/CollectionTab.hpp"
#include "game/meta/currency/CurrencyCounter.hpp"
#include "game/meta/currency/GainCurrencyButton.hpp"
#include "game/meta/unlock/CollectibleUnlockedToast.hpp"
#include "game/meta/unlock/ShopButtonNotification.hpp"
#include "game/meta/unlock/UnlockRandomCollectibleButton.hpp"
#include "game/scene/dino/DinoTemplates.hpp"
#include "game/scene/economy/SkinPictures.hpp"
#include "game/scene/ui/UiBuilder.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "game/scene/ui/UiPalette.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/BackToHomeButton.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"

using namespace UiBuilder;
namespace P = UiPalette;

namespace {

const Color Shop = Color::Hex(0xFFE9C7);  // the collection's background
const Color Tile = Color::Hex(0xFFFDF8);
const Color Chosen = Color::Hex(0x4CB944);  // selection frame and the chosen tab
const Color Locked{0.16f, 0.1f, 0.06f, 0.45f};
const Color Badge = Color::Hex(0xE8463A);

// Tiles of a section: three columns, three rows.
constexpr int Columns = 3, Rows = 3;
constexpr Vector2 TileSize{300.0f, 190.0f};
constexpr float TileGap = 22.0f;
constexpr float GridTop = -960.0f;  // the first row's centre, from the panel's top

// A rounded pill with the balance in it, after a coin unless one stands beside it already.
CurrencyCounter& Balance(Engine::Scene& scene, Engine::Transform& parent, const Place& place, bool withCoin) {
  Engine::Image& box = Box(scene, "Balance", parent, place, Color(0.0f, 0.0f, 0.0f, 0.35f));
  if (withCoin)
    Box(scene, "Coin", box.transform(),
        {{0.0f, 0.5f}, {place.size.y * 0.7f, place.size.y * 0.7f}, {place.size.y * 0.55f, 0}}, P::Coin,
        Engine::ImageShape::Circle);
  Engine::Text& amount = Label(scene, "Amount", box.transform(),
                               {Center, {place.size.x - place.size.y, place.size.y}, {place.size.y * 0.5f, 0}},
                               "CurrencyBalance", {place.size.y * 0.55f, P::Light, true}, false);
  return *amount.gameObject().AddComponent<CurrencyCounter>();
}

// A tile (or the featured view): a card with the collectible's picture, a lock over it while it is
// locked, and a frame behind it while it is the featured one.
CollectionElement& Element(Engine::Scene& scene, const std::string& name, Engine::Transform& parent, const Place& place,
                           bool featured) {
  Engine::RectTransform& root = Pinned(scene, name, parent, place);
  CollectionElement* element = root.gameObject().AddComponent<CollectionElement>();
  element->isFeatured = featured;
  // Each card floats a little over the shop, the featured one higher than the tiles.
  CardShadow(scene, root.transform(), {Center, place.size, {0, 0}}, featured ? 0.6f : 0.4f);
  if (!featured) {
    Engine::Image& border =
        Box(scene, "Border", root.transform(), {Center, place.size + Vector2(20.0f), {0, 0}}, Chosen);
    border.SetEnabled(false);
    element->featuredBorder = &border;
  }
  Engine::Image& card = Box(scene, "Card", root.transform(), {Center, place.size, {0, 0}}, Tile,
                            Engine::ImageShape::RoundedRectangle, !featured);
  if (!featured) {
    auto* button = card.gameObject().AddComponent<Engine::Button>();
    element->button = button;
  }
  Engine::Image& picture = Box(scene, "Preview", card.transform(), {Center, place.size * 0.94f, {0, 0}}, Color::White(),
                               Engine::ImageShape::Rectangle);
  picture.preserveAspect = true;
  element->previewImage = &picture;
  Engine::Image& lock = Box(scene, "Lock", card.transform(), {Center, place.size, {0, 0}}, Locked);
  const float side = std::min(place.size.x, place.size.y) * 0.45f;
  Engine::Image& padlock = Box(scene, "Padlock", lock.transform(), {Center, {side * 1.5f, side}, {0, 0}},
                               Color::White(), Engine::ImageShape::Rectangle);
  padlock.texture = DrawPadlock();
  padlock.preserveAspect = true;
  element->lockIcon = &lock;
  return *element;
}

CollectionSection& Section(Engine::Scene& scene, Engine::Transform& parent, CollectibleType type) {
  Engine::RectTransform& root = Stretched(scene, std::string("Section") + std::string(ToString(type)), parent);
  auto* section = root.gameObject().AddComponent<CollectionSection>();
  section->type = type;
  section->titleText =
      &Fitted(Label(scene, "Title", root.transform(), {Top, {900, 80}, {0, GridTop + TileSize.y * 0.5f + 70.0f}},
                    "CollectionSection" + std::string(ToString(type)), {52.0f, P::Ink, true}, false));
  for (int row = 0; row < Rows; ++row)
    for (int column = 0; column < Columns; ++column) {
      const Vector2 at{(static_cast<float>(column) - 1.0f) * (TileSize.x + TileGap),
                       GridTop - static_cast<float>(row) * (TileSize.y + TileGap)};
      section->elements.emplace_back(&Element(scene, "Tile" + std::to_string(row * Columns + column), root.transform(),
                                              {Top, TileSize, at}, false));
    }
  return *section;
}

CollectionTab& Tab(Engine::Scene& scene, Engine::Transform& parent, Engine::ToggleGroup& group, CollectibleType type,
                   float x) {
  Engine::Image& back = Box(scene, std::string("Tab") + std::string(ToString(type)), parent,
                            {Center, {420, 110}, {x, 0}}, P::Quiet, Engine::ImageShape::RoundedRectangle, true);
  Engine::Image& on = Box(scene, "On", back.transform(), {Center, {420, 110}, {0, 0}}, Chosen);
  auto* toggle = back.gameObject().AddComponent<Engine::Toggle>();
  toggle->graphic = &on;
  toggle->SetGroup(&group);
  Label(scene, "Label", back.transform(), {Center, {400, 110}, {0, 0}},
        "CollectionSection" + std::string(ToString(type)), {46.0f, P::Light, true}, true)
      .wrap = false;  // one line in every language ("Belohnungen" is the longest)
  auto* tab = back.gameObject().AddComponent<CollectionTab>();
  tab->type = type;
  return *tab;
}

UnlockRandomCollectibleButton& UnlockButton(Engine::Scene& scene, Engine::Transform& parent) {
  Engine::Button& button = Button(scene, "UnlockRandomButton", parent, {Bottom, {640, 180}, {0, 330}}, P::Play,
                                  "UnlockRandom", {48.0f, P::Light, true});
  // The label goes up, on one line, to make room for the price below it.
  if (auto* label = button.gameObject().GetComponentInChildren<Engine::Text>()) {
    label->rectTransform()->Pin(Center, {620, 80}, {0, 38});
    label->wrap = false;
  }
  Box(scene, "Coin", button.transform(), {Center, {54, 54}, {-78, -42}}, P::Coin, Engine::ImageShape::Circle);
  Engine::Text& price =
      Label(scene, "Price", button.transform(), {Center, {220, 70}, {40, -42}}, "500", {54.0f, P::Light, true}, false);
  Engine::Image& overlay =
      Box(scene, "Inactive", button.transform(), {Center, {640, 180}, {0, 0}}, Color(0.55f, 0.55f, 0.55f, 0.6f));
  auto* unlock = button.gameObject().AddComponent<UnlockRandomCollectibleButton>();
  unlock->currencyCostLabel = &price;
  unlock->inactiveOverlay = &overlay;
  return *unlock;
}

void ComposeCollectionPanel(Engine::Scene& scene, Engine::Transform& canvas, EconomySceneParts& parts) {
  auto& panel = UiBuilder::Panel<CollectionPanel>(scene, "CollectionPanel", canvas);
  Engine::Transform& content = ContentOf(panel);
  Dim(scene, content, Shop);
  Fitted(Label(scene, "Title", content, {Top, {640, 110}, {0, -160}}, "Collection", {80.0f, P::Ink, true}, true));
  parts.collectionBalance = &Balance(scene, content, {TopLeft, {300, 90}, {180, -62}}, true);
  Engine::Button& back = Button(scene, "BackButton", content, {TopRight, {220, 100}, {-140, -70}}, P::Quiet, "Back",
                                {50.0f, P::Light, true});
  back.gameObject().AddComponent<BackToHomeButton>();
  parts.back = &back;

  panel.featuredElement = &Element(scene, "Featured", content, {Top, {660, 440}, {0, -440}}, true);

  Engine::RectTransform& tabs = Pinned(scene, "Tabs", content, {Top, {900, 110}, {0, -730}});
  auto* group = tabs.gameObject().AddComponent<Engine::ToggleGroup>();
  Tab(scene, tabs.transform(), *group, CollectibleType::Currency, -220.0f);
  Tab(scene, tabs.transform(), *group, CollectibleType::RewardProgress, 220.0f);

  for (CollectibleType type : {CollectibleType::Currency, CollectibleType::RewardProgress})
    panel.sections.emplace_back(&Section(scene, content, type));

  parts.unlock = &UnlockButton(scene, content);
  // Its label is a format the button fills in, not a text to localise as it stands. Paid with a
  // video, it says so as every advert offer does: a camera before the label.
  constexpr Vector2 GainSize{560, 120};
  Engine::Image& gainImage = Box(scene, "GainCurrencyButton", content, {Bottom, GainSize, {0, 150}}, P::Advert,
                                 Engine::ImageShape::RoundedRectangle, true);
  gainImage.gameObject().AddComponent<Engine::Button>();
  const float iconWidth = VideoIcon(scene, gainImage, GainSize);
  Engine::Text& gainLabel = Fitted(Label(scene, "Label", gainImage.transform(),
                                         {Center, {GainSize.x - iconWidth, GainSize.y}, {iconWidth * 0.5f, 0}},
                                         "GainCurrency", {48.0f, P::Light, true}, false),
                                   8.0f);
  parts.gain = gainImage.gameObject().AddComponent<GainCurrencyButton>();
  parts.gain->currencyGainLabel = &gainLabel;

  // Last, so it lies over everything of the panel while the roulette runs.
  Engine::Image& blocker = Dim(scene, content, Color(0.0f, 0.0f, 0.0f, 0.0f));
  blocker.gameObject().name = "InputBlocker";
  blocker.SetEnabled(false);
  parts.unlock->inputBlocker = &blocker;
  parts.panel = &panel;
}

void ComposeShopBadge(Engine::Scene& scene, HomePanel& home, EconomySceneParts& parts) {
  Engine::Button* shop = home.collectionButton.Get();
  if (!shop) return;
  Engine::Image& badge =
      Box(scene, "Badge", shop->transform(), {TopRight, {64, 64}, {-6, -6}}, Badge, Engine::ImageShape::Circle);
  Label(scene, "Mark", badge.transform(), {Center, {64, 64}, {0, 0}}, "!", {48.0f, P::Light, true}, false);
  badge.gameObject().SetActive(false);
  parts.badge = shop->gameObject().AddComponent<ShopButtonNotification>();
  parts.badge->notification = &badge.gameObject();
}

void ComposeToast(Engine::Scene& scene, Engine::Transform& canvas, EconomySceneParts& parts) {
  auto& toast = UiBuilder::Panel<CollectibleUnlockedToast>(scene, "CollectibleUnlockedToast", canvas);
  Engine::Image& banner = Box(scene, "Banner", ContentOf(toast), {Top, {860, 150}, {0, -300}}, Chosen);
  Label(scene, "Text", banner.transform(), {Center, {820, 140}, {0, 0}}, "CollectibleUnlocked", {62.0f, P::Light, true},
        true);
  parts.toast = &toast;
}

// A camera away from the table, with a stage before it, photographing each skin's model.
void ComposePreviewRig(Engine::Scene& scene, EconomySceneParts& parts) {
  Engine::GameObject& rig = scene.CreateObject("CollectionPreviewGenerator");
  rig.transform().SetLocalPosition({400.0f, 0.0f, 0.0f});
  auto* camera = rig.AddComponent<Engine::Camera>();
  camera->fieldOfView = 38.0f;
  camera->backgroundColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
  camera->cullingMask = 1 << Engine::TemplatePhotographer::PhotoLayer;
  // Turned about so that a model turned about on it faces the camera, a little from the side.
  Engine::GameObject& stage = scene.CreateObject("Content", &rig.transform());
  stage.transform().SetLocalPosition({0.0f, 0.0f, 5.5f});
  stage.transform().localRotation = Engine::Math::Euler(0.0f, 200.0f, 0.0f);
  auto* generator = rig.AddComponent<CollectionPreviewGenerator>();
  generator->renderCamera = camera;
  generator->content = &stage;
  parts.previews = generator;
}

}  // namespace

EconomySceneParts ComposeEconomy(Engine::Scene& scene) {
  // The skins must exist before the collection that lists them is checked against them.
  RegisterDinoTemplates();
  CollectionLoader::RegisterDinoCollection();
  if (const Collection* collection = Collection::Instance()) GiveSkinPictures(*collection);

  EconomySceneParts parts;
  const UiSceneParts ui = FindUiSceneParts(scene);
  scene.Batch([&] {
    if (ui.home && ui.home->content) {
      parts.homeBalance = &Balance(scene, ContentOf(*ui.home), {TopLeft, {300, 90}, {180, -62}}, true);
      ComposeShopBadge(scene, *ui.home, parts);
    }
    // Beside the purse the earned coins fly to, so the balance grows as they land.
    if (ui.summary && ui.summary->content)
      parts.summaryBalance = &Balance(scene, ContentOf(*ui.summary), {TopRight, {300, 100}, {-310, -100}}, false);
    if (ui.canvas) {
      ComposeCollectionPanel(scene, ui.canvas->transform(), parts);
      ComposeToast(scene, ui.canvas->transform(), parts);
    }
    ComposePreviewRig(scene, parts);
  });
  return parts;
}

EconomySceneParts FindEconomySceneParts(const Engine::Scene& scene) {
  EconomySceneParts parts;
  parts.panel = scene.FindObjectOfType<CollectionPanel>(true);
  parts.unlock = scene.FindObjectOfType<UnlockRandomCollectibleButton>(true);
  parts.gain = scene.FindObjectOfType<GainCurrencyButton>(true);
  parts.badge = scene.FindObjectOfType<ShopButtonNotification>(true);
  parts.toast = scene.FindObjectOfType<CollectibleUnlockedToast>(true);
  parts.previews = scene.FindObjectOfType<CollectionPreviewGenerator>(true);
  for (CurrencyCounter* counter : scene.FindObjectsOfType<CurrencyCounter>(true)) {
    const ::Panel* owner = counter->gameObject().GetComponentInParent<::Panel>();
    if (dynamic_cast<const HomePanel*>(owner)) parts.homeBalance = counter;
    if (dynamic_cast<const LevelSummaryPanel*>(owner)) parts.summaryBalance = counter;
    if (dynamic_cast<const CollectionPanel*>(owner)) parts.collectionBalance = counter;
  }
  for (BackToHomeButton* b : scene.FindObjectsOfType<BackToHomeButton>(true))
    if (parts.panel && b->gameObject().GetComponentInParent<CollectionPanel>() == parts.panel)
      parts.back = b->gameObject().GetComponent<Engine::Button>();
  return parts;
}
