#include "game/scene/ui/UiBuilder.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/scene/ui/UiPalette.hpp"
#include "game/services/localization/LocalizeText.hpp"
#include "game/ui/FitText.hpp"
#include "game/ui/UIParticleJumpAnimation.hpp"

namespace UiBuilder {

Engine::RectTransform& Stretched(Engine::Scene& scene, const std::string& name, Engine::Transform& parent) {
  Engine::RectTransform& rect = Engine::UI::CreateElement(scene, name, parent);
  rect.Stretch();
  return rect;
}

Engine::RectTransform& Pinned(Engine::Scene& scene, const std::string& name, Engine::Transform& parent,
                              const Place& place) {
  Engine::RectTransform& rect = Engine::UI::CreateElement(scene, name, parent);
  rect.Pin(place.anchor, place.size, place.position);
  return rect;
}

Engine::Image& Box(Engine::Scene& scene, const std::string& name, Engine::Transform& parent, const Place& place,
                   Color color, Engine::ImageShape shape, bool takesTouches) {
  Engine::RectTransform& rect = Pinned(scene, name, parent, place);
  auto* image = rect.gameObject().AddComponent<Engine::Image>();
  image->color = color;
  image->shape = shape;
  image->cornerRadius =
      shape == Engine::ImageShape::RoundedRectangle ? std::min(place.size.x, place.size.y) * 0.2f : 0.0f;
  image->raycastTarget = takesTouches;
  return *image;
}

Engine::Image& Dim(Engine::Scene& scene, Engine::Transform& parent, Color color) {
  Engine::RectTransform& rect = Stretched(scene, "Dim", parent);
  auto* image = rect.gameObject().AddComponent<Engine::Image>();
  image->color = color;
  image->raycastTarget = true;
  return *image;
}

Engine::Text& Label(Engine::Scene& scene, const std::string& name, Engine::Transform& parent, const Place& place,
                    const std::string& text, const TextStyle& style, bool localize) {
  Engine::RectTransform& rect = Pinned(scene, name, parent, place);
  auto* label = rect.gameObject().AddComponent<Engine::Text>();
  label->text = text;
  label->fontSize = style.fontSize;
  label->color = style.color;
  label->bold = style.bold;
  label->raycastTarget = false;
  if (localize) rect.gameObject().AddComponent<LocalizeText>();
  return *label;
}

Engine::Text& Fitted(Engine::Text& label, float padding) {
  label.wrap = false;
  auto* fit = label.gameObject().GetComponent<FitText>();
  if (!fit) fit = label.gameObject().AddComponent<FitText>();
  fit->padding = padding;
  return label;
}

Engine::Text& Outlined(Engine::Text& label, float width) {
  label.outlineColor = UiPalette::Outline;
  label.outlineWidth = width > 0.0f ? width : std::max(3.0f, label.fontSize * 0.07f);
  label.shadowColor = Color(0.0f, 0.0f, 0.0f, 0.45f);
  label.shadowOffset = Vector2(0.0f, -std::max(4.0f, label.fontSize * 0.08f));
  return label;
}

float VideoIcon(Engine::Scene& scene, Engine::Image& button, Vector2 size) {
  const float h = std::min(size.y * 0.34f, 56.0f);
  Engine::RectTransform& icon =
      Pinned(scene, "VideoIcon", button.transform(), {Center, {h * 1.5f, h}, {-size.x * 0.5f + h * 1.2f, 0.0f}});
  auto* body = icon.gameObject().AddComponent<Engine::Image>();
  body->shape = Engine::ImageShape::RoundedRectangle;
  body->cornerRadius = h * 0.22f;
  body->color = UiPalette::Light;
  body->raycastTarget = false;
  Box(scene, "Lens", icon.transform(), {Center, {h * 0.42f, h * 0.62f}, {h * 0.98f, 0.0f}}, UiPalette::Light);
  Box(scene, "Play", icon.transform(), {Center, {h * 0.36f, h * 0.36f}, {-h * 0.12f, 0.0f}}, button.color,
      Engine::ImageShape::Circle);
  return h * 2.6f;
}

void CardShadow(Engine::Scene& scene, Engine::Transform& parent, const Place& place, float depth) {
  // The outer layer is wider, lower and fainter than the inner one: the shadow's edge fades out.
  Box(scene, "CardShadow", parent,
      {place.anchor, place.size + Vector2(36.0f * depth), place.position + Vector2(0.0f, -22.0f * depth)},
      Color(0.0f, 0.0f, 0.0f, 0.16f));
  Box(scene, "CardShadow", parent,
      {place.anchor, place.size + Vector2(14.0f * depth), place.position + Vector2(0.0f, -12.0f * depth)},
      Color(0.0f, 0.0f, 0.0f, 0.22f));
}

Engine::Transform& Card(Engine::Scene& scene, ::Panel& panel, Vector2 size, Vector2 position) {
  Engine::Transform& content = ContentOf(panel);
  Dim(scene, content, UiPalette::Dim);
  CardShadow(scene, content, {Center, size, position});
  return Box(scene, "Card", content, {Center, size, position}, UiPalette::Card).transform();
}

Engine::ObjectTemplatePtr CoinTemplate() {
  auto coin = std::make_shared<Engine::ObjectTemplate>();
  coin->name = "Coin";
  coin->build = [](Engine::GameObject& object) {
    object.AddComponent<Engine::RectTransform>()->Pin(Center, {72, 72});
    auto* image = object.AddComponent<Engine::Image>();
    image->shape = Engine::ImageShape::Circle;
    image->color = UiPalette::Coin;
    image->raycastTarget = false;
  };
  return coin;
}

UIParticleJumpAnimation& CoinFlight(Engine::Scene& scene, Engine::Transform& panelContent,
                                    Engine::RectTransform& source, int particleCount) {
  Engine::Image& purse = Box(scene, "Purse", panelContent, {TopRight, {96, 96}, {-100, -100}}, UiPalette::Coin,
                             Engine::ImageShape::Circle);
  Engine::RectTransform& area = Stretched(scene, "CoinJump", panelContent);
  auto* coins = area.gameObject().AddComponent<UIParticleJumpAnimation>();
  coins->particleTemplate = CoinTemplate();
  coins->particleCount = particleCount;
  coins->source = &source;
  coins->destination = purse.rectTransform();
  return *coins;
}

AdvertOffer AdvertOfferButtons(Engine::Scene& scene, Engine::Transform& card, const std::string& name,
                               const std::string& labelKey, float offerY, float declineY) {
  const TextStyle action{64.0f, UiPalette::Light, true};
  const TextStyle minor{50.0f, UiPalette::Light, true};
  AdvertOffer offer;
  offer.offerGroup = &Group(scene, name + "Group", card, {Center, {640, 180}, {0, offerY}});
  offer.offer = &Button(scene, name + "Button", offer.offerGroup->transform(), {Center, {640, 180}, {0, 0}},
                        UiPalette::Advert, labelKey, action);
  offer.declineGroup = &Group(scene, "DeclineGroup", card, {Center, {520, 120}, {0, declineY}});
  offer.decline = &Button(scene, "DeclineButton", offer.declineGroup->transform(), {Center, {520, 120}, {0, 0}},
                          UiPalette::Quiet, "NoThanks", minor);
  return offer;
}

Engine::Button& Button(Engine::Scene& scene, const std::string& name, Engine::Transform& parent, const Place& place,
                       Color color, const std::string& labelKey, const TextStyle& labelStyle) {
  Engine::Image& image = Box(scene, name, parent, place, color, Engine::ImageShape::RoundedRectangle, true);
  auto* button = image.gameObject().AddComponent<Engine::Button>();
  button->targetGraphic = &image;
  if (color == UiPalette::Advert) {
    // An offer paid with a video says so: a small camera before its label, which keeps to the rest.
    const float used = VideoIcon(scene, image, place.size);
    Fitted(Label(scene, "Label", image.transform(),
                 Place{Center, {place.size.x - used, place.size.y}, {used * 0.5f, 0.0f}}, labelKey, labelStyle, true),
           8.0f);
    return *button;
  }
  Label(scene, "Label", image.transform(), Place{Center, place.size, {0.0f, 0.0f}}, labelKey, labelStyle, true);
  return *button;
}

Engine::CanvasGroup& Group(Engine::Scene& scene, const std::string& name, Engine::Transform& parent,
                           const Place& place) {
  Engine::RectTransform& rect = Pinned(scene, name, parent, place);
  return *rect.gameObject().AddComponent<Engine::CanvasGroup>();
}

}  // namespace UiBuilder
