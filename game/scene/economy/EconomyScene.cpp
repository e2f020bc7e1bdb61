#include "game/scene/economy/EconomyScene.hpp"

#include "engine/core/GameObject.hpp"
#include "game/meta/collection/CollectionLoader.hpp"
#include "game/meta/currency/CurrencyCounter.hpp"
#include "game/scene/dino/DinoTemplates.hpp"
#include "game/scene/ui/UiBuilder.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "game/scene/ui/UiPalette.hpp"
#include "game/ui/home/HomePanel.hpp"
#include "game/ui/summary/LevelSummaryPanel.hpp"

using namespace UiBuilder;
namespace P = UiPalette;

namespace {

// A rounded pill with the balance in it, after a coin unless one stands beside it already.
CurrencyCounter& Balance(Engine::Scene& scene, Engine::Transform& parent, const Place& place, bool withCoin) {
  Engine::Image& box = Box(scene, "Balance", parent, place, Color(0.0f, 0.0f, 0.0f, 0.35f));
  if (withCoin)
    Box(scene, "Coin", box.transform(), {{0.0f, 0.5f}, {place.size.y * 0.7f, place.size.y * 0.7f}, {place.size.y * 0.55f, 0}},
        P::Coin, Engine::ImageShape::Circle);
  Engine::Text& amount = Label(scene, "Amount", box.transform(),
                               {Center, {place.size.x - place.size.y, place.size.y}, {place.size.y * 0.5f, 0}},
                               "CurrencyBalance", {place.size.y * 0.55f, P::Light, true}, false);
  return *amount.gameObject().AddComponent<CurrencyCounter>();
}

}  // namespace

EconomySceneParts ComposeEconomy(Engine::Scene& scene) {
  // The skins must exist before the collection that lists them is checked against them.
  RegisterDinoTemplates();
  CollectionLoader::RegisterDinoCollection();

  EconomySceneParts parts;
  const UiSceneParts ui = FindUiSceneParts(scene);
  scene.Batch([&] {
    if (ui.home && ui.home->content)
      parts.homeBalance = &Balance(scene, ContentOf(*ui.home), {TopLeft, {300, 90}, {180, -62}}, true);
    // Beside the purse the earned coins fly to, so the balance grows as they land.
    if (ui.summary && ui.summary->content)
      parts.summaryBalance = &Balance(scene, ContentOf(*ui.summary), {TopRight, {300, 100}, {-310, -100}}, false);
  });
  return parts;
}
