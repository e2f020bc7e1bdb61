/*
 * Adds the reward and rating prompts and the reward meters to a scene that already has its UI.
 * ComposeRewards looks up the home and summary panels, puts a meter into each one present, then
 * builds both prompts on a canvas of their own and makes interstitial ads wait while either is
 * open. The builders create the widgets and store pointers to them in the panel components, which
 * is how the panels reach their texts, buttons and images. FindRewardsSceneParts later recovers
 * the same parts by searching the scene.
 */
#include "game/scene/rewards/RewardsComposition.hpp"

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/ads/InterstitialAdPlacement.hpp"
#include "game/meta/currency/CurrencyCounter.hpp"
#include "game/meta/rating/RatePanel.hpp"
#include "game/meta/rewards/CollectibleRewardSubpanel.hpp"
#include "game/meta/rewards/CurrencyRewardSubpanel.hpp"
#include "game/meta/rewards/RewardPanel.hpp"
#include "game/meta/rewards/RewardProgressBar.hpp"
#include "game/scene/ui/UiBuilder.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "game/scene/ui/UiPalette.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"
#include "game/ui/Counter.hpp"
#include "game/ui/UIParticleJumpAnimation.hpp"
#include "game/ui/UIShakeAnimation.hpp"

using namespace UiBuilder;
namespace P = UiPalette;

namespace {
const TextStyle Title{80.0f, P::Ink, true};
const TextStyle Body{48.0f, P::Ink, false};
const TextStyle Action{64.0f, P::Light, true};
const TextStyle Minor{50.0f, P::Light, true};
const Color Track = Color::Hex(0xE3D3BC);  // the empty part of the meter
const Color Gift = Color::Hex(0xE2475B);
const Color StarEmpty = Color::Hex(0xD9CBB6);
const Color StarFilled = Color::Hex(0xFFC83D);

// Works in two places: the coin and the amount go into the subpanel inside `area`, while the
// balance and the flying coins go into the content of the whole reward panel, so they are not
// confined to the card.
CurrencyRewardSubpanel& CurrencyReward(Engine::Scene& scene, Engine::Transform& area, Engine::Transform& panelContent) {
  auto& currency = UiBuilder::Panel<CurrencyRewardSubpanel>(scene, "CurrencyRewardSubpanel", area);
  Engine::Transform& content = ContentOf(currency);
  Engine::Image& coin = Box(scene, "Coin", content, {Center, {220, 220}, {0, 60}}, P::Coin, Engine::ImageShape::Circle);
  Engine::Text& amount =
      Label(scene, "Amount", content, {Center, {700, 120}, {0, -120}}, "CurrencyEarned", {76.0f, P::Ink, true}, false);
  // The counter sits on the label's own object, and the subpanel keeps a pointer to it in order to
  // reach the amount.
  currency.currencyCounter = amount.gameObject().AddComponent<Counter>();

  // Coins fly from the reward to a purse in the corner of the screen, beside the balance.
  Engine::Image& balance =
      Box(scene, "Balance", panelContent, {TopRight, {300, 100}, {-310, -100}}, Color(0, 0, 0, 0.35f));
  Label(scene, "Amount", balance.transform(), {Center, {200, 100}, {50, 0}}, "CurrencyBalance", {55.0f, P::Light, true},
        false)
      .gameObject()
      .AddComponent<CurrencyCounter>();
  currency.currencyAnimation = &CoinFlight(scene, panelContent, *coin.rectTransform(), 8);
  return currency;
}

CollectibleRewardSubpanel& CollectibleReward(Engine::Scene& scene, Engine::Transform& area) {
  auto& collectible = UiBuilder::Panel<CollectibleRewardSubpanel>(scene, "CollectibleRewardSubpanel", area);
  Engine::Transform& content = ContentOf(collectible);
  // The skin's preview when one was made; until then a plain card stands in for it.
  collectible.previewImage = &Box(scene, "Preview", content, {Center, {320, 320}, {0, 50}}, Color::White());
  Label(scene, "Caption", content, {Center, {760, 100}, {0, -170}}, "RewardCollectible", {64.0f, P::Ink, true}, true);
  return collectible;
}

RewardPanel& Reward(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& reward = UiBuilder::Panel<RewardPanel>(scene, "RewardPanel", canvas);
  Engine::Transform& card = Card(scene, reward, {900, 1150});
  Fitted(Label(scene, "Title", card, {Top, {860, 140}, {0, -100}}, "RewardTitle", Title, true));
  // The locked and unlocked subtitles fill the same rectangle, so they would overprint each other
  // if both were visible. The panel gets a pointer to each so it can tell them apart.
  reward.subtitleLockedText =
      &Label(scene, "SubtitleLocked", card, {Top, {820, 130}, {0, -230}}, "RewardSubtitleLocked", Body, true);
  reward.subtitleUnlockedText =
      &Label(scene, "SubtitleUnlocked", card, {Top, {820, 130}, {0, -230}}, "RewardSubtitleUnlocked", Body, true);

  Engine::RectTransform& offers = Pinned(scene, "Rewards", card, {Center, {820, 420}, {0, 60}});
  // A new skin while any is left, then coins.
  reward.subpanels.push_back(&CollectibleReward(scene, offers.transform()));
  reward.subpanels.push_back(&CurrencyReward(scene, offers.transform(), ContentOf(reward)));

  // One call builds both the offer and the decline choice. The groups and the buttons are handed
  // over separately, so the panel can address a whole group or just the button in it.
  const AdvertOffer offer = AdvertOfferButtons(scene, card, "Claim", "Claim", -270, -460);
  reward.claimRewardButtonGroup = offer.offerGroup;
  reward.claimRewardButton = offer.offer;
  reward.declineRewardButtonGroup = offer.declineGroup;
  reward.declineRewardButton = offer.decline;
  return reward;
}

// Copies the support address and the store page from the settings into the panel, so the settings
// need not outlive this call.
RatePanel& Rate(Engine::Scene& scene, Engine::Transform& canvas, const PolicySettings& policy,
                const StoreSettings& store) {
  auto& rate = UiBuilder::Panel<RatePanel>(scene, "RatePanel", canvas);
  rate.SupportEmail = policy.SupportEmail;
  rate.StorePageUrl = store.StorePageUrl;
  Engine::Transform& card = Card(scene, rate, {900, 950});
  Fitted(Label(scene, "Title", card, {Top, {860, 140}, {0, -100}}, "RateTitle", Title, true));
  Label(scene, "Text", card, {Top, {820, 120}, {0, -220}}, "RateText", Body, true);

  constexpr int StarCount = 5;
  constexpr float Step = 150.0f;
  Engine::RectTransform& row = Pinned(scene, "Stars", card, {Center, {Step * StarCount, 150}, {0, 20}});
  for (int k = 1; k <= StarCount; ++k) {
    // Centres the row on the middle star: with five stars and a step of 150, x runs -300, -150, 0,
    // 150, 300.
    const float x = (static_cast<float>(k) - (StarCount + 1) * 0.5f) * Step;
    Engine::Image& star = Box(scene, "Star " + std::to_string(k), row.transform(), {Center, {130, 130}, {x, 0}},
                              StarEmpty, Engine::ImageShape::Circle, true);
    auto* button = star.gameObject().AddComponent<Engine::Button>();
    button->targetGraphic = &star;
    Engine::Image& fill =
        Box(scene, "Filled", star.transform(), {Center, {104, 104}, {0, 0}}, StarFilled, Engine::ImageShape::Circle);
    // The button and the fill of a star are added in the same pass, so index k - 1 means the same
    // star in both lists. Anything that changes one list has to change the other.
    rate.stars.push_back(button);
    rate.starFills.push_back(&fill.gameObject());
  }
  rate.rateSubmitButton =
      &Button(scene, "SubmitButton", card, {Center, {600, 170}, {0, -170}}, P::Play, "Submit", Action);
  rate.rateDeclineButton =
      &Button(scene, "DeclineButton", card, {Center, {520, 120}, {0, -350}}, P::Quiet, "NotNow", Minor);
  return rate;
}
}  // namespace

// Builds the meter from the back forwards: track, fill, number, gift. The slider and the bar
// component both live on the root object, and the returned bar is the handle to the whole. The
// caller chooses the anchor, size and position; the text and the gift scale with the height.
RewardProgressBar& ComposeRewardMeter(Engine::Scene& scene, Engine::Transform& parent, Vector2 anchor, Vector2 size,
                                      Vector2 position) {
  Engine::RectTransform& root = Pinned(scene, "RewardProgressBar", parent, {anchor, size, position});
  Box(scene, "Track", root.transform(), {Center, size, {0, 0}}, Track);
  Engine::RectTransform& fillArea = Stretched(scene, "FillArea", root.transform());
  // The slider stretches the fill from the start of its parent up to the value.
  auto* fill = Stretched(scene, "Fill", fillArea.transform()).gameObject().AddComponent<Engine::Image>();
  fill->color = P::Play;
  fill->raycastTarget = false;
  auto* slider = root.gameObject().AddComponent<Engine::Slider>();
  // The meter only displays progress, so the slider takes no input and the fill does not catch
  // pointer hits.
  slider->interactable = false;
  slider->fillRect = fill->rectTransform();
  // The slider's range is the bar's own progress scale, so a progress value can be set on it
  // without converting it to a fraction.
  slider->SetRange(0.0f, static_cast<float>(RewardProgressBar::FullProgress));
  Label(scene, "Value", root.transform(), {Center, size, {0, 0}}, "RewardProgressValue", {size.y * 0.7f, P::Ink, true},
        false)
      .gameObject()
      .AddComponent<Counter>();

  // The gift at the end of the meter rocks while the meter is full. Its animation is made before the
  // bar: first-frame hooks run in creation order, and the animation's own first frame stops it.
  const float giftSize = size.y * 1.6f;
  // Anchored to the middle of the right-hand end and offset outwards by 0.4 of its size. For a
  // meter 56 high the gift is 89.6 square and is shifted by 35.84.
  Engine::Image& gift = Box(scene, "Gift", root.transform(), {{1.0f, 0.5f}, {giftSize, giftSize}, {giftSize * 0.4f, 0}},
                            Gift, Engine::ImageShape::RoundedRectangle);
  auto* shake = gift.gameObject().AddComponent<UIShakeAnimation>();
  shake->speed = 160.0f;
  shake->limit = 14.0f;
  auto* bar = root.gameObject().AddComponent<RewardProgressBar>();
  bar->shakeAnimation = shake;
  return *bar;
}

// Settings passed in the options take precedence; each one left out is loaded instead. The UI has
// to be composed before this runs, because the home and summary panels are looked up here, and a
// meter whose panel is not found is simply left out.
void ComposeRewards(Engine::Scene& scene, const RewardsSceneOptions& options) {
  const PolicySettings policy = options.policy ? *options.policy : PolicySettings::Load();
  const StoreSettings store = options.store ? *options.store : StoreSettings::Load();
  const UiSceneParts ui = FindUiSceneParts(scene);
  scene.Batch([&] {
    if (ui.home) ComposeRewardMeter(scene, ContentOf(*ui.home), Bottom, {600, 56}, {-30, 640});
    if (ui.summary) {
      Engine::Transform* card = ContentOf(*ui.summary).Find("Card");
      // Without a child named "Card" the meter goes straight into the panel's content, at the same
      // offset from the centre.
      ComposeRewardMeter(scene, card ? *card : ContentOf(*ui.summary), Center, {600, 56}, {-30, 120});
      // Set here because this function also creates the reward panel that the summary is to hand
      // over to.
      ui.summary->handsOverToRewardPanel = true;
    }

    Engine::Canvas& canvas = Engine::UI::CreateCanvas(scene, "Prompts Canvas", RewardsUiOrder::PromptCanvas);
    RewardPanel& reward = Reward(scene, canvas.transform());
    RatePanel& rate = Rate(scene, canvas.transform(), policy, store);

    // An interstitial after the transition would cover a prompt that is waiting for an answer.
    if (auto* interstitial = scene.FindObjectOfType<InterstitialAdPlacement>(true)) {
      // The conditions are kept by the ad placement and run long after this function has returned,
      // so they capture Refs by value instead of the local references. A Ref that tests false
      // counts as a prompt that is not open and does not hold the ad back.
      Engine::Ref<RewardPanel> rewardRef = &reward;
      Engine::Ref<RatePanel> rateRef = &rate;
      interstitial->holdBackWhile.push_back([rewardRef] { return rewardRef && rewardRef->IsOpen(); });
      interstitial->holdBackWhile.push_back([rateRef] { return rateRef && rateRef->IsOpen(); });
    }
  });
}

// The single parts are found by type alone. The two meters share a type, so each is told apart by
// the panel it sits in.
RewardsSceneParts FindRewardsSceneParts(const Engine::Scene& scene) {
  RewardsSceneParts parts;
  parts.reward = scene.FindObjectOfType<RewardPanel>(true);
  parts.currencyReward = scene.FindObjectOfType<CurrencyRewardSubpanel>(true);
  parts.collectibleReward = scene.FindObjectOfType<CollectibleRewardSubpanel>(true);
  parts.rate = scene.FindObjectOfType<RatePanel>(true);
  const UiSceneParts ui = FindUiSceneParts(scene);
  for (RewardProgressBar* bar : scene.FindObjectsOfType<RewardProgressBar>(true)) {
    // Climbs from the bar to the root of its hierarchy, comparing each ancestor with the home and
    // summary panels. This works at whatever depth the meter was placed, including inside the
    // summary's card. A bar under neither panel is ignored, and if one panel held several, the
    // last one visited would be kept.
    for (const Engine::Transform* t = &bar->transform(); t; t = t->Parent()) {
      if (ui.home && t == &ui.home->transform()) parts.homeMeter = bar;
      if (ui.summary && t == &ui.summary->transform()) parts.summaryMeter = bar;
    }
  }
  return parts;
}
