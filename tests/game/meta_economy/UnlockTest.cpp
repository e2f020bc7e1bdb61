#include <algorithm>
#include <cmath>
#include <set>

#include "EconomyGameFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "game/gameplay/dino/Dino.hpp"
#include "game/meta/unlock/CollectibleUnlockedToast.hpp"
#include "game/meta/unlock/ShopButtonNotification.hpp"
#include "game/screens/home/HomePanel.hpp"

namespace {

using namespace MetaTesting;

int StoredPrice() { return GameState::Default().Get<UnlockRandomCost>()->Value(); }
void UnlockAllShopSkinsBut(const std::vector<std::string>& kept) {
  for (Collectible* c : Collection::Instance()->OfType(CollectibleType::Currency))
    if (std::find(kept.begin(), kept.end(), c->UniqueId()) == kept.end()) c->UnlockNoEvent();
}

class UnlockTest : public EconomyGameTest {
 protected:
  void Open() {
    ComposeGame();
    StartAndSettle();
    OpenCollection();
  }
  UnlockRandomCollectibleButton& Unlock() const { return *economy.unlock; }
  Engine::Button& UnlockButton() const { return *Unlock().gameObject().GetComponent<Engine::Button>(); }
  bool Usable() const { return UnlockButton().interactable && !Unlock().inactiveOverlay->Enabled(); }
  bool BadgeShown() const { return economy.badge->notification->ActiveSelf(); }
  int LockedShopSkins() const {
    return static_cast<int>(Collection::Instance()->Locked(CollectibleType::Currency).size());
  }
};

TEST_F(UnlockTest, TheFirstStartStoresTheFirstPriceAndARestartKeepsTheStoredOne) {
  ComposeGame();
  EXPECT_EQ(StoredPrice(), 500);
  EXPECT_EQ(Unlock().currencyCostLabel->text, "500");
  GameState::Default().Get<UnlockRandomCost>()->SetValue(2000);
  scene->Reload();
  Frames(1);
  economy = FindEconomySceneParts(*scene);
  EXPECT_EQ(Unlock().currencyCost, 2000) << "the stored price, not the one set on the button";
  EXPECT_EQ(UnlockRandomCollectibleButton::cost, 2000);
  EXPECT_EQ(Unlock().currencyCostLabel->text, "2000");
}

TEST_F(UnlockTest, TheDefaultSkinIsOwnedOnEveryStartWithoutAnAnnouncement) {
  Heard<CollectibleUnlocked> unlocked;
  ComposeGame();
  EXPECT_TRUE(Find("Dino-01")->IsUnlocked());
  EXPECT_EQ(unlocked.Count(), 0);
}

TEST_F(UnlockTest, ABalanceEqualToThePriceMakesTheButtonUsableAndShowsTheBadge) {
  SetBalance(499);
  ComposeGame();
  StartAndSettle();
  EXPECT_FALSE(Usable());
  EXPECT_FALSE(BadgeShown());
  SetBalance(500);
  EXPECT_TRUE(Usable()) << "the button follows every change";
  EXPECT_FALSE(BadgeShown()) << "the badge waits for its next check";
  OpenCollection();  // the first featuring is one
  EXPECT_TRUE(BadgeShown());
}

TEST_F(UnlockTest, TheBadgeReadsTheStoredPriceBeforeAnyUnlockButtonExists) {
  // A scene with the badge alone: no unlock button ever set the shared price.
  UnlockRandomCollectibleButton::cost = 0;
  ShopButtonNotification* badge = nullptr;
  scene->Batch([&] {
    Engine::GameObject& button = scene->CreateObject("Shop");
    badge = button.AddComponent<ShopButtonNotification>();
    badge->notification = &scene->CreateObject("Badge", &button.transform());
  });
  Frames(1);
  EXPECT_FALSE(badge->notification->ActiveSelf()) << "no coins buy nothing";
  SetBalance(500);
  badge->Check();
  EXPECT_TRUE(badge->notification->ActiveSelf());
  GameState::Default().Get<UnlockRandomCost>()->SetValue(1000);
  badge->Check();
  EXPECT_FALSE(badge->notification->ActiveSelf());
}

TEST_F(UnlockTest, APurchasePaysDoublesThePriceAndPresentsTheSkinAfterFourSeconds) {
  SetBalance(1200);
  Open();
  ASSERT_TRUE(Usable());
  Heard<CollectionElementFeatured> featured;
  Heard<CollectibleUnlocked> unlocked;
  Heard<ShopDinoChanged> changes;
  const double start = Engine::Time::SinceStart();
  TapOn(UnlockButton());
  EXPECT_EQ(Balance(), 700);
  EXPECT_EQ(StoredPrice(), 1000);
  EXPECT_EQ(Unlock().currencyCostLabel->text, "1000");
  EXPECT_TRUE(UnlockRandomCollectibleButton::isBlock);
  EXPECT_TRUE(Unlock().inputBlocker->Enabled());
  EXPECT_FALSE(Usable()) << "not while the roulette runs";
  EXPECT_EQ(unlocked.Count(), 0) << "presented only at the end";

  ASSERT_TRUE(RunUntil([&] { return unlocked.Count() == 1; }, 5.0f));
  const double took = Engine::Time::SinceStart() - start;
  EXPECT_NEAR(took, 4.0, 0.1);
  Collectible* won = unlocked.Back().Collectible;
  ASSERT_NE(won, nullptr);
  EXPECT_NE(won->UniqueId(), "Dino-01");
  EXPECT_EQ(won->Type(), CollectibleType::Currency);
  // 8 locked skins: 30 - ceil(30 / 9) = 26 roulette steps, then the final featuring.
  ASSERT_EQ(featured.Count(), 27);
  EXPECT_EQ(featured.Back().Collectible, won);
  for (int k = 0; k + 1 < featured.Count(); ++k)
    EXPECT_FALSE(featured.all[static_cast<std::size_t>(k)]->Collectible->IsUnlocked() &&
                 featured.all[static_cast<std::size_t>(k)]->Collectible != won);
  ASSERT_EQ(changes.Count(), 1) << "no roulette step changes the skin";
  EXPECT_EQ(changes.Back().DinoId, won->UniqueId());
  EXPECT_TRUE(FeaturedShows(won->UniqueId()));
  EXPECT_FALSE(Featured()->IsLockShown());
  EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
  EXPECT_FALSE(Unlock().inputBlocker->Enabled());
  EXPECT_FALSE(Usable()) << "700 does not cover 1000";
  EXPECT_TRUE(IsShown(*economy.toast) || economy.toast->content->gameObject().ActiveSelf()) << "the notice shows";
  Frames(1);
  EXPECT_EQ(CurrentDino()->gameObject().name, won->UniqueId());
}

TEST_F(UnlockTest, TheRouletteSlowsDownQuadratically) {
  std::vector<Collectible*> five(Collection::Instance()->OfType(CollectibleType::Currency));
  five.resize(5);
  const auto jumps = UnlockRandomCollectibleButton::GenerateJumps(five);
  ASSERT_EQ(jumps.size(), 25u);
  const int length = static_cast<int>(jumps.size());
  float total = 0.0f, previous = -1.0f;
  for (int k = 0; k < length; ++k) {
    const float d = UnlockRandomCollectibleButton::JumpDelay(k, length);
    EXPECT_GT(d, previous) << "each wait longer than the one before, step " << k;
    previous = d;
    total += d;
  }
  EXPECT_FLOAT_EQ(UnlockRandomCollectibleButton::JumpDelay(0, length), 0.0f);
  EXPECT_NEAR(total, 4.0f, 1e-4f);
}

TEST_F(UnlockTest, TheRouletteNeverRepeatsASkinWithinOnePassOfThePool) {
  const auto shop = Collection::Instance()->OfType(CollectibleType::Currency);
  for (std::size_t n : {2u, 3u, 5u, 8u}) {
    SCOPED_TRACE(n);
    const std::vector<Collectible*> unlockable(shop.begin(), shop.begin() + static_cast<long>(n));
    const auto jumps = UnlockRandomCollectibleButton::GenerateJumps(unlockable);
    const std::size_t expected = 30 - (30 + n) / (n + 1);  // 30 - ceil(30 / (n + 1))
    ASSERT_EQ(jumps.size(), expected);
    for (std::size_t pass = 0; pass < jumps.size(); pass += n) {
      std::set<Collectible*> seen(jumps.begin() + static_cast<long>(pass),
                                  jumps.begin() + static_cast<long>(std::min(jumps.size(), pass + n)));
      EXPECT_EQ(seen.size(), std::min(n, jumps.size() - pass));
    }
  }
}

TEST_F(UnlockTest, ExactlyOneLockedSkinIsUnlockedAtOnceWithoutARoulette) {
  UnlockAllShopSkinsBut({"Dino-06"});
  SetBalance(600);
  Open();
  Heard<CollectionElementFeatured> featured;
  Heard<CollectibleUnlocked> unlocked;
  TapOn(UnlockButton());
  ASSERT_EQ(unlocked.Count(), 1);
  EXPECT_EQ(unlocked.Back().CollectibleId(), "Dino-06");
  ASSERT_EQ(featured.Count(), 1);
  EXPECT_EQ(Skin(), "Dino-06");
  EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
}

TEST_F(UnlockTest, AfterTheLastPurchaseTheButtonStaysUnusableAndTheBadgeGoes) {
  UnlockAllShopSkinsBut({"Dino-02"});
  SetBalance(100000);
  Open();
  EXPECT_TRUE(BadgeShown());
  TapOn(UnlockButton());
  EXPECT_EQ(LockedShopSkins(), 0);
  EXPECT_FALSE(Usable());
  EXPECT_FALSE(UnlockButton().IsInteractable()) << "not only dimmed: taps do not reach it";
  EXPECT_TRUE(Unlock().inactiveOverlay->Enabled());
  EXPECT_FALSE(BadgeShown()) << "checked again on the final featuring";
  const int balance = Balance();
  TapOn(UnlockButton());
  Unlock().OnButtonClicked();
  EXPECT_EQ(Balance(), balance) << "nothing left to buy costs nothing";
}

TEST_F(UnlockTest, AClickReChecksTheBalanceAndTheRouletteInProgress) {
  SetBalance(499);
  Open();
  Unlock().OnButtonClicked();  // reached the handler anyway
  EXPECT_EQ(Balance(), 499);
  EXPECT_EQ(StoredPrice(), 500);
  EXPECT_EQ(LockedShopSkins(), 8);

  SetBalance(5000);
  TapOn(UnlockButton());
  ASSERT_TRUE(UnlockRandomCollectibleButton::isBlock);
  Unlock().OnButtonClicked();  // a second purchase while the first is presented
  Unlock().OnButtonClicked();
  EXPECT_EQ(Balance(), 4500);
  EXPECT_EQ(StoredPrice(), 1000);
  EXPECT_EQ(LockedShopSkins(), 7);
}

TEST_F(UnlockTest, TheRouletteIsNotSkippedOnTheTileThatAlreadyHasTheBorder) {
  // Two locked: whatever the roulette stops on, the final featuring selects the one bought.
  UnlockAllShopSkinsBut({"Dino-04", "Dino-05"});
  SetBalance(500);
  Open();
  Heard<ShopDinoChanged> changes;
  TapOn(UnlockButton());
  ASSERT_TRUE(RunUntil([&] { return !UnlockRandomCollectibleButton::isBlock; }, 5.0f));
  ASSERT_EQ(changes.Count(), 1);
  const std::string won = changes.Back().DinoId;
  EXPECT_EQ(Skin(), won);
  const auto tiles = Tiles(CollectibleType::Currency);
  const int at = won == "Dino-04" ? 3 : 4;
  EXPECT_TRUE(tiles[static_cast<std::size_t>(at)]->IsBorderShown());
  EXPECT_FALSE(tiles[static_cast<std::size_t>(7 - at)]->IsBorderShown());
}

TEST_F(UnlockTest, ReloadingDuringTheRouletteLeavesNothingBlocked) {
  SetBalance(500);
  Open();
  TapOn(UnlockButton());
  ASSERT_TRUE(UnlockRandomCollectibleButton::isBlock);
  Seconds(1.0f);
  scene->Reload();
  Frames(2);
  EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
  EXPECT_EQ(UnlockRandomCollectibleButton::revealPending, nullptr);
  EXPECT_EQ(UnlockRandomCollectibleButton::cost, 1000);
  EXPECT_EQ(LockedShopSkins(), 7) << "the purchase stood";
}

TEST_F(UnlockTest, TheNoticeShowsOnEveryUnlockAndHidesAfterItsTime) {
  ComposeGame();
  StartAndSettle();
  Find("Dino-03")->Unlock();
  ASSERT_TRUE(RunUntil([&] { return IsShown(*economy.toast); }, 1.0f));
  Seconds(2.0f);
  Find("Dino-04")->Unlock();  // shown again: the wait starts anew
  Seconds(2.5f);
  EXPECT_FALSE(IsHidden(*economy.toast));
  ASSERT_TRUE(RunUntil([&] { return IsHidden(*economy.toast); }, 2.0f));
}

}  // namespace
