#pragma once
#include <string>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/Panel.hpp"

class UIParticleJumpAnimation;

// Small helpers that lay out UI elements the way an editor would, in canvas units of the 1080 × 1920
// reference resolution. Positions are offsets of the element's centre from its anchor point.
namespace UiBuilder {

using Engine::Color;
using Engine::Vector2;

inline constexpr Vector2 Center{0.5f, 0.5f};
inline constexpr Vector2 Top{0.5f, 1.0f};
inline constexpr Vector2 Bottom{0.5f, 0.0f};
inline constexpr Vector2 TopLeft{0.0f, 1.0f};
inline constexpr Vector2 TopRight{1.0f, 1.0f};

// Where an element sits: its anchor in the parent, its size and its offset.
struct Place {
  Vector2 anchor = Center;
  Vector2 size{100.0f, 100.0f};
  Vector2 position{0.0f, 0.0f};
};

Engine::RectTransform& Stretched(Engine::Scene& scene, const std::string& name, Engine::Transform& parent);
Engine::RectTransform& Pinned(Engine::Scene& scene, const std::string& name, Engine::Transform& parent,
                              const Place& place);

// A coloured shape; it takes touches only when asked (a screen-filling dim keeps presses off the table).
Engine::Image& Box(Engine::Scene& scene, const std::string& name, Engine::Transform& parent, const Place& place,
                   Color color, Engine::ImageShape shape = Engine::ImageShape::RoundedRectangle,
                   bool takesTouches = false);
Engine::Image& Dim(Engine::Scene& scene, Engine::Transform& parent, Color color);

struct TextStyle {
  float fontSize = 56.0f;
  Color color = Color::Black();
  bool bold = false;
};
// A label that never takes touches. With localize, the text is a key the label shows in the current
// language (and follows language changes); without it the text is used as it is, or read as a key
// by the component that owns the label.
Engine::Text& Label(Engine::Scene& scene, const std::string& name, Engine::Transform& parent, const Place& place,
                    const std::string& text, const TextStyle& style, bool localize);

// Gives a label over the table (wood, white cloud, confetti) a dark rim and a soft drop shadow, so
// that light letters read over light and dark grounds alike. Width in canvas units; 0 picks one
// from the font size. Returns the label.
Engine::Text& Outlined(Engine::Text& label, float width = 0.0f);

// Keeps a one-line label (a title) inside its rectangle less `padding` at each side in every
// language: drawn smaller where its text is longer (FitText). Returns the label.
Engine::Text& Fitted(Engine::Text& label, float padding = 24.0f);

// A rounded button whose image is its touch target, with a localised label.
Engine::Button& Button(Engine::Scene& scene, const std::string& name, Engine::Transform& parent, const Place& place,
                       Color color, const std::string& labelKey, const TextStyle& labelStyle);

// A small video camera at the left end of an advert button of this size (in its colour, light on
// it), for offers paid with a rewarded advert. Returns the width it takes from the button's left
// end, which the label keeps clear of.
float VideoIcon(Engine::Scene& scene, Engine::Image& button, Vector2 size);

// A soft shadow that lifts a card at `place` off what lies under it: two dark layers a little lower
// and wider than the card. Make it just before the card, under the same parent, so it is drawn
// below it. `depth` is how high the card seems to float (1 for a panel's card, less for a tile).
void CardShadow(Engine::Scene& scene, Engine::Transform& parent, const Place& place, float depth = 1.0f);

// A panel's card: a screen-filling dim that keeps presses off what is behind the panel, the card's
// shadow and the rounded card itself, centred in the panel's content. Returns the card.
Engine::Transform& Card(Engine::Scene& scene, ::Panel& panel, Vector2 size, Vector2 position = {0.0f, 40.0f});

// A coin that flies from an amount won to the purse (a template for UIParticleJumpAnimation).
Engine::ObjectTemplatePtr CoinTemplate();

// Coins flying from `source` (the coin beside an amount won) to a purse in the top right corner of a
// panel's content, beside where the balance shows. Returns the animation for the panel to play.
UIParticleJumpAnimation& CoinFlight(Engine::Scene& scene, Engine::Transform& panelContent,
                                    Engine::RectTransform& source, int particleCount);

// A card's offer paid with a rewarded advert and the decline under it, each in a canvas group of its
// own so the panel shows and hides them apart.
struct AdvertOffer {
  Engine::CanvasGroup* offerGroup = nullptr;
  Engine::Button* offer = nullptr;
  Engine::CanvasGroup* declineGroup = nullptr;
  Engine::Button* decline = nullptr;
};
// `name` names the offer's button (name + "Button") and group (name + "Group"); offerY and declineY
// place their centres on the card.
AdvertOffer AdvertOfferButtons(Engine::Scene& scene, Engine::Transform& card, const std::string& name,
                               const std::string& labelKey, float offerY, float declineY);

// An object with its own canvas group, for a part of a panel shown and hidden on its own.
Engine::CanvasGroup& Group(Engine::Scene& scene, const std::string& name, Engine::Transform& parent,
                           const Place& place);

// A panel filling its parent, with its content group (a child filling the panel) set.
template <class P>
P& Panel(Engine::Scene& scene, const std::string& name, Engine::Transform& parent) {
  Engine::RectTransform& root = Stretched(scene, name, parent);
  P* panel = root.gameObject().AddComponent<P>();
  Engine::RectTransform& content = Stretched(scene, "Content", root.transform());
  panel->content = content.gameObject().AddComponent<Engine::CanvasGroup>();
  return *panel;
}

// The transform content of a panel, where its elements go.
inline Engine::Transform& ContentOf(const ::Panel& panel) { return panel.content->transform(); }

}  // namespace UiBuilder
