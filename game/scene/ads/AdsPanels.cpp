/*
 * Lays out three advert screens as trees of UI objects: a toast, a card of simulated results and a
 * full cover. Each builder creates its panel below the canvas, fills it with boxes, labels and
 * buttons, and stores pointers to the parts in the panel's fields, through which the panel reaches
 * them. The two helpers at the top make the buttons; how a panel reacts to them is left to the
 * components attached here.
 */
#include "game/scene/ads/AdsPanels.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/platform/ads/DesktopMediationSdk.hpp"
#include "game/ads/AdsMessages.hpp"
#include "game/ads/DesktopAdvertPanel.hpp"
#include "game/ads/FakeAdButton.hpp"
#include "game/ads/FakeAdPanel.hpp"
#include "game/scene/ui/UiBuilder.hpp"
#include "game/scene/ui/UiPalette.hpp"

using namespace UiBuilder;
namespace P = UiPalette;

namespace {
const TextStyle Title{72.0f, P::Ink, true};
const TextStyle Toast{48.0f, P::Light, true};
const TextStyle Choice{50.0f, P::Light, true};

// A button labelled with a text that is not a localisation key (developer and desktop screens).
Engine::Button& PlainButton(Engine::Scene& scene, const std::string& name, Engine::Transform& parent,
                            const Place& place, Engine::Color color, const std::string& label) {
  Engine::Image& image = Box(scene, name, parent, place, color, Engine::ImageShape::RoundedRectangle, true);
  auto* button = image.gameObject().AddComponent<Engine::Button>();
  button->targetGraphic = &image;
  // The label is a child of the button's image and has its full size, so it stays centred on it.
  // The closing false shows the text as it is instead of looking it up as a localisation key.
  Label(scene, "Label", image.transform(), Place{Center, place.size, {0.0f, 0.0f}}, label, Choice, false);
  return *button;
}

// The buttons answering one advert type, one per result.
Engine::GameObject& ResultButtons(Engine::Scene& scene, const std::string& name, Engine::Transform& card, AdType type) {
  Engine::RectTransform& group = Pinned(scene, name, card, {Center, {760, 760}, {0, -80}});
  Label(scene, "Type", group.transform(), {Top, {760, 100}, {0, -50}}, std::string(ToString(type)), Title, false);
  // This order is the order on screen, from top to bottom.
  const AdResult results[] = {AdResult::Watched, AdResult::Skipped, AdResult::NotReady, AdResult::NoConnection};
  // The four buttons get y = 170, 10, -150 and -310. At 130 high, a step of 160 leaves a gap of 30
  // between neighbours, so another result would need a taller group.
  float y = 170.0f;
  for (const AdResult result : results) {
    const std::string label(ToString(result));
    Engine::Button& button = PlainButton(scene, label + "Button", group.transform(), {Center, {620, 130}, {0, y}},
                                         result == AdResult::Watched ? P::Play : P::Quiet, label);
    // The button carries its own answer, an advert type and a result, so the same component serves
    // every button of both groups.
    auto* answer = button.gameObject().AddComponent<FakeAdButton>();
    answer->adType = type;
    answer->adResult = result;
    y -= 160.0f;
  }
  return group.gameObject();
}
}  // namespace

namespace AdsPanels {

AdsMessages& Messages(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& messages = UiBuilder::Panel<AdsMessages>(scene, "AdsMessages", canvas);
  Engine::Image& toast = Box(scene, "Toast", ContentOf(messages), {Bottom, {900, 220}, {0, 360}}, P::Dim);
  // Both messages share this place and would overlap if shown together. They are separate labels,
  // so the panel can switch between them.
  const Place text{Center, {840, 200}, {0, 0}};
  messages.notReadyMessage = &Label(scene, "NotReadyMessage", toast.transform(), text, "AdNotReady", Toast, true);
  messages.noConnectionMessage =
      &Label(scene, "NoConnectionMessage", toast.transform(), text, "AdNoConnection", Toast, true);
  return messages;
}

FakeAdPanel& FakeAd(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& panel = UiBuilder::Panel<FakeAdPanel>(scene, "FakeAdPanel", canvas);
  Engine::Transform& card = UiBuilder::Card(scene, panel, {900, 1100}, {0, 0});
  Fitted(Label(scene, "Title", card, {Top, {860, 130}, {0, -90}}, "FakeAds", Title, true));
  // Both groups take the same spot on the card; the panel keeps a pointer to each so that it can
  // show the one for the current advert type.
  panel.interstitialAd = &ResultButtons(scene, "InterstitialAd", card, AdType::Interstitial);
  panel.rewardedAd = &ResultButtons(scene, "RewardedAd", card, AdType::Rewarded);
  return panel;
}

DesktopAdvertPanel& DesktopAdvert(Engine::Scene& scene, Engine::Transform& canvas,
                                  std::shared_ptr<Engine::Ads::DesktopMediationSdk> sdk) {
  auto& panel = UiBuilder::Panel<DesktopAdvertPanel>(scene, "DesktopAdvertPanel", canvas);
  panel.useScaleAnimation = false;
  // The panel shares ownership of the SDK, so the SDK lives at least as long as the panel holds
  // it.
  panel.sdk = std::move(sdk);
  Engine::Transform& content = ContentOf(panel);
  Dim(scene, content, Engine::Color{0.05f, 0.05f, 0.08f, 0.96f});
  // An inline style rather than Title, which uses the ink colour meant for the light card; this
  // text lies on a dark cover.
  Fitted(Label(scene, "Title", content, {Center, {1000, 140}, {0, 260}}, "Advert", {80.0f, P::Light, true}, false));
  // Empty at first; the panel is given the label to write the seconds into.
  panel.countdownText =
      &Label(scene, "Countdown", content, {Center, {400, 260}, {0, 0}}, "", {200.0f, P::Coin, true}, false);
  panel.closeButton = &PlainButton(scene, "CloseButton", content, {TopRight, {140, 140}, {-110, -110}}, P::Quiet, "X");
  return panel;
}

}  // namespace AdsPanels
