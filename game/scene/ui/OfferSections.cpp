#include "engine/core/GameObject.hpp"
#include "game/meta/policy/PolicyButton.hpp"
#include "game/meta/policy/PolicyPanel.hpp"
#include "game/meta/policy/TermsButton.hpp"
#include "game/scene/ui/RewardProgressCurve.hpp"
#include "game/scene/ui/UiBuilder.hpp"
#include "game/scene/ui/UiPalette.hpp"
#include "game/scene/ui/UiSections.hpp"
#include "game/screens/revive/RevivePanel.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"
#include "game/screens/summary/LevelTransitionPanel.hpp"
#include "game/ui/Counter.hpp"
#include "game/ui/UIParticleJumpAnimation.hpp"

using namespace UiBuilder;
namespace P = UiPalette;

namespace {
const TextStyle Title{72.0f, P::Ink, true};
const TextStyle Body{48.0f, P::Ink, false};
const TextStyle Action{64.0f, P::Light, true};
const TextStyle Minor{50.0f, P::Light, true};
constexpr int SummaryCoins = 5;  // coins flying to the purse on each credit
}  // namespace

namespace UiSections {

RevivePanel& Revive(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& revive = UiBuilder::Panel<RevivePanel>(scene, "RevivePanel", canvas);
  Engine::Transform& card = Card(scene, revive, {900, 1000});
  Fitted(Label(scene, "Title", card, {Top, {860, 140}, {0, -100}}, "LevelFailed", Title, true));
  revive.scoreText =
      &Label(scene, "ScoreText", card, {Center, {820, 240}, {0, 200}}, "ReviveScoreText", Body, true).gameObject();
  revive.shotsText =
      &Label(scene, "ShotsText", card, {Center, {820, 240}, {0, 200}}, "ReviveShotsText", Body, true).gameObject();
  revive.reviveText =
      &Label(scene, "ReviveText", card, {Center, {820, 240}, {0, 200}}, "ReviveHealthText", Body, true).gameObject();

  Engine::CanvasGroup& buttons = Group(scene, "Buttons", card, {Center, {900, 480}, {0, -180}});
  revive.buttonGroup = &buttons;
  Engine::Transform& group = buttons.transform();
  // One offer place: the layout shows the button of the level's game type.
  revive.reviveButton =
      &Button(scene, "ReviveButton", group, {Center, {620, 170}, {0, 80}}, P::Advert, "Revive", Action);
  revive.shotsButton =
      &Button(scene, "ShotsButton", group, {Center, {620, 170}, {0, 80}}, P::Advert, "ReviveShotsButton", Action);
  revive.restartButton =
      &Button(scene, "RestartButton", group, {Center, {620, 170}, {0, 80}}, P::Play, "Restart", Action);
  revive.declineReviveButton =
      &Button(scene, "DeclineButton", group, {Center, {520, 120}, {0, -130}}, P::Quiet, "NoThanks", Minor);
  // A classic level fails only under the template gameplay; restarting it is what declining does.
  revive.restartButton->onClick.AddListener(&revive, &RevivePanel::OnDeclineReviveButtonClicked);
  return revive;
}

LevelSummaryPanel& Summary(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& summary = UiBuilder::Panel<LevelSummaryPanel>(scene, "LevelSummaryPanel", canvas);
  Engine::Transform& card = Card(scene, summary, {900, 1000});
  Fitted(Label(scene, "Title", card, {Top, {860, 140}, {0, -100}}, "LevelCompleted", Title, true));

  Engine::Image& earnedCoin =
      Box(scene, "EarnedCoin", card, {Center, {120, 120}, {-250, 230}}, P::Coin, Engine::ImageShape::Circle);
  Engine::Text& earned =
      Label(scene, "Earned", card, {Center, {560, 120}, {70, 230}}, "CurrencyEarned", {72.0f, P::Ink, true}, false);
  summary.currencyCounter = earned.gameObject().AddComponent<Counter>();

  const AdvertOffer offer = AdvertOfferButtons(scene, card, "Multiply", "MultiplyCurrency", -20, -260);
  summary.multiplyCurrencyButtonGroup = offer.offerGroup;
  summary.multiplyCurrencyButton = offer.offer;
  summary.declineCurrencyButtonGroup = offer.declineGroup;
  summary.declineCurrencyButton = offer.decline;

  // Coins fly from the amount earned to the purse in the corner.
  summary.currencyAnimation = &CoinFlight(scene, ContentOf(summary), *earnedCoin.rectTransform(), SummaryCoins);

  summary.scoreToRewardProgressMultiplierCurve = SummaryRewardProgressCurve();
  return summary;
}

LevelTransitionPanel& Transition(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& transition = UiBuilder::Panel<LevelTransitionPanel>(scene, "LevelTransitionPanel", canvas);
  Dim(scene, ContentOf(transition), P::Cover);
  Fitted(Label(scene, "Title", ContentOf(transition), {Center, {1000, 180}, {0, 0}}, "GameTitle",
               {120.0f, P::Light, true}, true));
  return transition;
}

PolicyPanel& Policy(Engine::Scene& scene, Engine::Transform& canvas, const PolicySettings& settings) {
  auto& policy = UiBuilder::Panel<PolicyPanel>(scene, "PolicyPanel", canvas);
  // Roomy: the longest translations take two lines in the title and in each link.
  Engine::Transform& card = Card(scene, policy, {960, 1300});
  Fitted(Label(scene, "Title", card, {Top, {880, 130}, {0, -100}}, "PolicyTitle", {76.0f, P::Ink, true}, true));
  Label(scene, "Text", card, {Center, {860, 380}, {0, 290}}, "PolicyText", {46.0f, P::Ink, false}, true);
  const TextStyle link{44.0f, P::Light, true};
  Engine::Button& privacy =
      Button(scene, "PrivacyPolicyButton", card, {Center, {800, 130}, {0, 20}}, P::Link, "PrivacyPolicy", link);
  privacy.gameObject().AddComponent<PolicyButton>()->PolicyUrl = settings.PrivacyPolicyUrl;
  Engine::Button& terms =
      Button(scene, "TermsButton", card, {Center, {800, 130}, {0, -140}}, P::Link, "TermsOfService", link);
  terms.gameObject().AddComponent<TermsButton>()->TermsUrl = settings.TermsUrl;
  policy.acceptButton =
      &Button(scene, "AcceptButton", card, {Center, {600, 170}, {0, -400}}, P::Play, "Accept", Action);
  return policy;
}

}  // namespace UiSections
