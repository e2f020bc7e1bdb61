#include "EconomyGameFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/gameplay/dino/Dino.hpp"
#include "game/meta/collection/CollectionPreviewGenerator.hpp"
#include "game/meta/collection/CollectionTab.hpp"
#include "game/screens/home/HomePanel.hpp"

namespace {

using namespace MetaTesting;

class CollectionPanelTest : public EconomyGameTest {
 protected:
  void Open() {
    ComposeGame();
    StartAndSettle();
    OpenCollection();
  }
  CollectionTab* TabOf(CollectibleType type) const {
    for (CollectionTab* tab : scene->FindObjectsOfType<CollectionTab>(true))
      if (tab->type == type) return tab;
    return nullptr;
  }
  std::vector<int> Borders(CollectibleType type) const {
    std::vector<int> on;
    const auto tiles = Tiles(type);
    for (std::size_t i = 0; i < tiles.size(); ++i)
      if (tiles[i]->IsBorderShown()) on.push_back(static_cast<int>(i));
    return on;
  }
};

TEST_F(CollectionPanelTest, TheFirstOpeningWithTheDefaultSkinFeaturesAndWearsTheFirstSkin) {
  ComposeGame();
  StartAndSettle();
  const int before = CurrentDino()->gameObject().GetInstanceID();
  Heard<ShopDinoChanged> changes;
  Heard<CollectionElementFeatured> featured;
  ASSERT_EQ(Skin(), "default");
  OpenCollection();
  EXPECT_TRUE(IsHidden(*ui.home));
  ASSERT_EQ(featured.Count(), 1);
  EXPECT_EQ(featured.Back().Collectible->UniqueId(), "Dino-01");
  EXPECT_EQ(Borders(CollectibleType::Currency), std::vector<int>{0});
  EXPECT_TRUE(FeaturedShows("Dino-01"));
  EXPECT_FALSE(Featured()->IsLockShown()) << "Dino-01 is always owned";
  ASSERT_EQ(changes.Count(), 1);
  EXPECT_EQ(changes.Back().DinoId, "Dino-01");
  EXPECT_EQ(Skin(), "Dino-01");
  Frames(1);
  EXPECT_NE(CurrentDino()->gameObject().GetInstanceID(), before) << "the dinosaur is made anew";
}

TEST_F(CollectionPanelTest, TheFirstFeaturingFindsItsTileWhenThePanelIsShownOutsideAnyDelivery) {
  ComposeGame();
  StartAndSettle();
  // Shown directly, not from inside the delivery of CollectionPanelRequested: the featuring is
  // delivered at once, and must still find the tiles filled.
  economy.panel->Show(false);
  EXPECT_EQ(Borders(CollectibleType::Currency), std::vector<int>{0});
  EXPECT_TRUE(FeaturedShows("Dino-01"));
  EXPECT_EQ(Skin(), "Dino-01");
}

TEST_F(CollectionPanelTest, EveryTileShowsItsSkinAndLocksTheLockedOnes) {
  Open();
  const auto tiles = Tiles(CollectibleType::Currency);
  ASSERT_EQ(tiles.size(), 9u);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(tiles[i]->collectible, nullptr);
    EXPECT_EQ(tiles[i]->collectible->UniqueId(), "Dino-0" + std::to_string(i + 1));
    ASSERT_NE(tiles[i]->previewImage->texture, nullptr) << "a picture even without a renderer";
    EXPECT_EQ(tiles[i]->IsLockShown(), i != 0);
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_NE(tiles[i]->previewImage->texture->Pixels(), tiles[j]->previewImage->texture->Pixels())
          << "distinct from " << j;
  }
}

TEST_F(CollectionPanelTest, ALockedTileMovesTheSelectionButNotTheSkin) {
  Open();
  Heard<ShopDinoChanged> changes;
  TapOn(Tiles(CollectibleType::Currency)[4]->button);
  EXPECT_EQ(Borders(CollectibleType::Currency), std::vector<int>{4});
  EXPECT_TRUE(FeaturedShows("Dino-05"));
  EXPECT_TRUE(Featured()->IsLockShown());
  EXPECT_EQ(changes.Count(), 0);
  EXPECT_EQ(Skin(), "Dino-01");
}

TEST_F(CollectionPanelTest, TappingTheSelectionAgainChangesNothingButStillAnnouncesTheFeaturing) {
  Find("Dino-03")->UnlockNoEvent();
  Open();
  CollectionElement* third = Tiles(CollectibleType::Currency)[2];
  TapOn(third->button);
  ASSERT_EQ(Skin(), "Dino-03");
  Heard<ShopDinoChanged> changes;
  Heard<CollectionElementFeatured> featured;
  TapOn(third->button);
  EXPECT_EQ(featured.Count(), 1) << "the featuring sound still plays";
  EXPECT_EQ(changes.Count(), 0);
  EXPECT_EQ(Borders(CollectibleType::Currency), std::vector<int>{2});
}

TEST_F(CollectionPanelTest, ASkinThatIsNoShopSkinFeaturesNothingOnTheFirstOpening) {
  Find("Dino-11")->UnlockNoEvent();
  GameState::Default().Get<DinoSkeenSavable>()->SetValue(std::string("Dino-11"));
  Heard<ShopDinoChanged> changes;
  Open();
  EXPECT_TRUE(Borders(CollectibleType::Currency).empty());
  EXPECT_FALSE(Featured()->gameObject().ActiveSelf()) << "the featured view is hidden";
  EXPECT_EQ(changes.Count(), 0);
  EXPECT_EQ(Skin(), "Dino-11");
}

TEST_F(CollectionPanelTest, TheRewardsTabShowsItsFewSkinsAndHidesTheSpareTiles) {
  Open();
  CollectionTab* rewards = TabOf(CollectibleType::RewardProgress);
  CollectionTab* shop = TabOf(CollectibleType::Currency);
  ASSERT_TRUE(rewards && shop);
  EXPECT_TRUE(shop->Toggle()->IsOn());
  Heard<CollectionSectionChanged> changed;
  TapOn(*rewards);
  ASSERT_EQ(changed.Count(), 1) << "only the tab turned on announces";
  EXPECT_EQ(changed.Back().Type, CollectibleType::RewardProgress);
  EXPECT_FALSE(shop->Toggle()->IsOn());
  const auto tiles = Tiles(CollectibleType::RewardProgress);
  int shown = 0;
  for (CollectionElement* t : tiles) shown += t->gameObject().ActiveInHierarchy();
  EXPECT_EQ(shown, 3);
  EXPECT_FALSE(Tiles(CollectibleType::Currency)[0]->gameObject().ActiveInHierarchy()) << "the shop section is away";
  EXPECT_TRUE(FeaturedShows("Dino-10")) << "the first reward skin, locked";
  EXPECT_EQ(Skin(), "Dino-01");

  TapOn(*rewards);
  EXPECT_TRUE(rewards->Toggle()->IsOn()) << "a tab that is on stays on";
  EXPECT_EQ(changed.Count(), 1);
  TapOn(*shop);
  EXPECT_TRUE(FeaturedShows("Dino-01"));
}

TEST_F(CollectionPanelTest, AnUnlockRefreshesTheLockOfEveryTileAndTheFeaturedView) {
  Open();
  TapOn(Tiles(CollectibleType::Currency)[6]->button);
  ASSERT_TRUE(Featured()->IsLockShown());
  Find("Dino-07")->Unlock();
  EXPECT_FALSE(Tiles(CollectibleType::Currency)[6]->IsLockShown());
  EXPECT_TRUE(Tiles(CollectibleType::Currency)[5]->IsLockShown());
  EXPECT_FALSE(Featured()->IsLockShown());
  TapOn(Tiles(CollectibleType::Currency)[0]->button);
  TapOn(Tiles(CollectibleType::Currency)[6]->button);
  EXPECT_EQ(Skin(), "Dino-07");
}

TEST_F(CollectionPanelTest, BackReturnsToTheHomePanelWhereTheDinosaurWearsTheChosenSkin) {
  Find("Dino-08")->UnlockNoEvent();
  Open();
  TapOn(Tiles(CollectibleType::Currency)[7]->button);
  TapOn(*economy.back);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home) && IsHidden(*economy.panel); }, 1.0f));
  ASSERT_NE(CurrentDino(), nullptr);
  EXPECT_EQ(CurrentDino()->gameObject().name, "Dino-08");
}

TEST_F(CollectionPanelTest, ReloadingTheSceneLeavesNoPanelOfTheOldOne) {
  Open();
  CollectionPanel* old = CollectionPanel::instance;
  ASSERT_EQ(old, economy.panel);
  scene->Reload();
  Frames(1);
  economy = FindEconomySceneParts(*scene);
  EXPECT_NE(CollectionPanel::instance, nullptr);
  EXPECT_EQ(CollectionPanel::instance, economy.panel) << "the new scene's panel, never the destroyed one";
  scene.reset();
  EXPECT_EQ(CollectionPanel::instance, nullptr);
}

TEST_F(CollectionPanelTest, WithoutARendererTheGeneratorKeepsTheDrawnPicturesAndSwitchesItselfOff) {
  ComposeGame();
  StartAndSettle();
  Frames(3);
  ASSERT_NE(economy.previews, nullptr);
  EXPECT_TRUE(economy.previews->IsDone());
  EXPECT_EQ(economy.previews->PhotographedCount(), 0);
  EXPECT_FALSE(economy.previews->gameObject().ActiveSelf());
  for (Collectible* c : Collection::Instance()->Collectibles()) {
    EXPECT_EQ(c->runtimePreview, nullptr) << c->UniqueId();
    EXPECT_NE(c->Preview(), nullptr) << c->UniqueId();
  }
}

// The parts of the panel on their own, without a collection asset.
using NoCollectionTest = MetaTest;

TEST_F(NoCollectionTest, SectionsAreEmptyNothingIsPhotographedAndTheUnlockButtonIsAway) {
  CollectionSection* section = nullptr;
  CollectionElement* tile = nullptr;
  CollectionPreviewGenerator* generator = nullptr;
  UnlockRandomCollectibleButton* unlock = nullptr;
  scene->Batch([&] {
    Engine::GameObject& s = scene->CreateObject("Section");
    section = s.AddComponent<CollectionSection>();
    tile = scene->CreateObject("Tile", &s.transform()).AddComponent<CollectionElement>();
    section->elements.emplace_back(tile);
    Engine::GameObject& rig = scene->CreateObject("Rig");
    generator = rig.AddComponent<CollectionPreviewGenerator>();
    generator->renderCamera = rig.AddComponent<Engine::Camera>();
    generator->content = &scene->CreateObject("Stage", &rig.transform());
    unlock = scene->CreateObject("Unlock").AddComponent<UnlockRandomCollectibleButton>();
  });
  section->Initialize(Collection::Instance());
  EXPECT_TRUE(section->collectibles.empty());
  EXPECT_FALSE(tile->gameObject().ActiveSelf());
  Frames(3);
  EXPECT_FALSE(generator->IsDone());
  EXPECT_TRUE(generator->gameObject().ActiveSelf()) << "stays on";
  EXPECT_FALSE(unlock->gameObject().ActiveSelf());
  EXPECT_EQ(GameState::Default().Get<UnlockRandomCost>()->Value(), 500) << "the price is stored all the same";
}

}  // namespace
