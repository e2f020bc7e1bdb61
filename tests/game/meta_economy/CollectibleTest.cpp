#include <nlohmann/json.hpp>

#include "MetaFixture.hpp"
#include "engine/resources/ResourceError.hpp"
#include "engine/store/Store.hpp"
#include "game/meta/collection/CollectionLoader.hpp"
#include "game/scene/dino/DinoTemplates.hpp"

namespace {

using namespace MetaTesting;
using CollectibleTest = MetaTest;

std::string LastUnlocked() { return GameState::Default().Get<LastUnlockedCollectibleSavable>()->Value().value_or(""); }
bool Stored(const std::string& id) { return GameState::Default().Get<CollectionSavable>()->IsUnlocked(id); }

TEST_F(CollectibleTest, NoneCountsWithoutAKeyAndUnlockingStillStoresAndAnnounces) {
  Heard<CollectibleUnlocked> unlocked;
  Collectible free("Dino-01", CollectibleType::None);
  Collectible bought("Dino-02", CollectibleType::Currency);
  EXPECT_TRUE(free.IsUnlocked());
  EXPECT_FALSE(bought.IsUnlocked());
  EXPECT_FALSE(Stored("Dino-01"));

  free.Unlock();
  EXPECT_TRUE(Stored("Dino-01"));
  ASSERT_EQ(unlocked.Count(), 1);
  EXPECT_EQ(unlocked.Back().Collectible, &free);
  EXPECT_EQ(unlocked.Back().CollectibleId(), "Dino-01");
}

TEST_F(CollectibleTest, UnlockingAgainChangesNoKeyButRewritesTheLastAndAnnouncesAgain) {
  Heard<CollectibleUnlocked> unlocked;
  Heard<SavableChanged> changed;
  Collectible a("Dino-03", CollectibleType::Currency), b("Dino-04", CollectibleType::RewardProgress);
  a.Unlock();
  b.Unlock();
  EXPECT_EQ(LastUnlocked(), "Dino-04");
  changed.Clear();
  a.Unlock();
  EXPECT_EQ(LastUnlocked(), "Dino-03");
  EXPECT_EQ(unlocked.Count(), 3);
  int collectionChanges = 0;
  for (const auto& r : changed.all) collectionChanges += dynamic_cast<const CollectionSavable*>(r->Savable) != nullptr;
  EXPECT_EQ(collectionChanges, 0) << "the key was there";
  EXPECT_TRUE(Stored("Dino-03"));
  EXPECT_TRUE(Stored("Dino-04"));
}

TEST_F(CollectibleTest, UnlockNoEventStoresButAnnouncesNothing) {
  Heard<CollectibleUnlocked> unlocked;
  Collectible a("Dino-05", CollectibleType::Currency);
  a.UnlockNoEvent();
  EXPECT_TRUE(a.IsUnlocked());
  EXPECT_EQ(LastUnlocked(), "Dino-05");
  EXPECT_EQ(unlocked.Count(), 0);
}

TEST_F(CollectibleTest, ACopyNamedWithTheCloneTagIsTheSameCollectible) {
  Collectible original("Dino-06", CollectibleType::Currency), copy("Dino-06(Clone)", CollectibleType::Currency);
  copy.Unlock();
  EXPECT_EQ(copy.UniqueId(), "Dino-06");
  EXPECT_TRUE(original.IsUnlocked());
}

TEST_F(CollectibleTest, AStoredFalseStillCountsAsUnlocked) {
  Engine::Store::Default().SetString(
      "DefaultGameState",
      R"([{"$type": "CollectionSavable, Snackasaurus", "Dictionary": {"Dino-07": false, "Dino-08": true}}])");
  EXPECT_TRUE(Collectible("Dino-07", CollectibleType::Currency).IsUnlocked());
  EXPECT_TRUE(Collectible("Dino-08", CollectibleType::Currency).IsUnlocked());
  EXPECT_FALSE(Collectible("Dino-09", CollectibleType::Currency).IsUnlocked());
}

TEST_F(CollectibleTest, PreviewIsTheRenderedPictureOnceThereIsOne) {
  Collectible c("Dino-02", CollectibleType::Currency);
  EXPECT_EQ(c.Preview(), nullptr);
  c.preview = std::make_shared<Engine::RenderTexture>(4, 4);
  EXPECT_EQ(c.Preview(), c.preview);
  auto rendered = std::make_shared<Engine::RenderTexture>(8, 4);
  c.SetPreview(rendered);
  EXPECT_EQ(c.Preview(), rendered);
}

TEST_F(CollectibleTest, WithoutACollectionAssetThereIsNoCollection) { EXPECT_EQ(Collection::Instance(), nullptr); }

TEST_F(CollectibleTest, TheCollectionListsByTypeInOrderAndFindsById) {
  RegisterCollection({{"A", CollectibleType::Currency},
                      {"R", CollectibleType::RewardProgress},
                      {"B", CollectibleType::Currency},
                      {"C", CollectibleType::Currency}});
  Collection* c = Collection::Instance();
  ASSERT_NE(c, nullptr);
  c->Find("B")->Unlock();
  std::vector<std::string> locked;
  for (Collectible* x : c->Locked(CollectibleType::Currency)) locked.push_back(x->UniqueId());
  EXPECT_EQ(locked, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(c->OfType(CollectibleType::RewardProgress).size(), 1u);
  EXPECT_EQ(c->Find("nothing"), nullptr);
}

// The shipped collection, checked against the shipped dinosaur templates.
TEST_F(CollectibleTest, TheShippedCollectionSellsNineSkinsAndRewardsNewOnes) {
  RegisterDinoTemplates();
  const auto collection = CollectionLoader::Load();
  std::vector<std::string> sold;
  int rewards = 0;
  for (Collectible* c : collection->Collectibles()) {
    ASSERT_NE(c->Template(), nullptr) << c->UniqueId();
    EXPECT_EQ(c->Template()->name, c->UniqueId());
    if (c->Type() == CollectibleType::Currency) sold.push_back(c->UniqueId());
    if (c->Type() == CollectibleType::RewardProgress) ++rewards;
  }
  EXPECT_EQ(sold, (std::vector<std::string>{"Dino-01", "Dino-02", "Dino-03", "Dino-04", "Dino-05", "Dino-06", "Dino-07",
                                            "Dino-08", "Dino-09"}));
  EXPECT_GE(rewards, 3);
}

struct BadCollection {
  const char* what;
  const char* json;
  const char* message;  // after "data/collection/Bad.json: "
};

class CollectionValidation : public CollectibleTest, public ::testing::WithParamInterface<BadCollection> {};

TEST_P(CollectionValidation, NamesTheFileTheEntryAndTheProblem) {
  const BadCollection& c = GetParam();
  // Templates exist for "Dino-01" and "Dino-02" only.
  const CollectionLoader::TemplateLookup lookup = [](const std::string& id) -> Engine::ObjectTemplatePtr {
    if (id != "Dino-01" && id != "Dino-02") return nullptr;
    auto t = std::make_shared<Engine::ObjectTemplate>();
    t->name = id;
    t->build = [](Engine::GameObject&) {};
    return t;
  };
  try {
    CollectionLoader::FromJson(nlohmann::json::parse(c.json), "data/collection/Bad.json", lookup);
    FAIL() << c.what << ": accepted";
  } catch (const Engine::ResourceError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("data/collection/Bad.json: ") + c.message) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Collection, CollectionValidation,
    ::testing::Values(
        BadCollection{
            "a skin listed twice",
            R"({"ItemTemplates": [{"id": "Dino-01", "type": "Currency"}, {"id": "Dino-02", "type": "Currency"},
                                            {"id": "Dino-01", "type": "RewardProgress"}]})",
            "ItemTemplates[2]: skin 'Dino-01' is listed twice"},
        BadCollection{"an id with no template", R"({"ItemTemplates": [{"id": "Dino-99", "type": "Currency"}]})",
                      "ItemTemplates[0]: no dinosaur template 'Dino/Dino-99'"},
        BadCollection{"an unknown type", R"({"ItemTemplates": [{"id": "Dino-01", "type": "Gems"}]})",
                      "ItemTemplates[0].type: unknown collectible type 'Gems'"},
        BadCollection{"a type by number", R"({"ItemTemplates": [{"id": "Dino-01", "type": 2}]})",
                      "ItemTemplates[0].type: expected a collectible type name, got 2"},
        BadCollection{"no id", R"({"ItemTemplates": [{"type": "Currency"}]})", "ItemTemplates[0].id: missing field"},
        BadCollection{"an empty id", R"({"ItemTemplates": [{"id": "", "type": "Currency"}]})",
                      "ItemTemplates[0].id: expected a skin id such as \"Dino-01\", got \"\""},
        BadCollection{"a misspelt field", R"({"ItemTemplates": [{"id": "Dino-01", "tpye": "Currency"}]})",
                      "ItemTemplates[0].tpye: unknown field"},
        BadCollection{"no list", R"({"Items": []})", "Items: unknown field"},
        BadCollection{"a list that is not one", R"({"ItemTemplates": {"id": "Dino-01"}})",
                      "ItemTemplates: expected an array, got {\"id\":\"Dino-01\"}"}),
    [](const auto& info) { return TestSupport::CaseName(info.param.what); });

TEST_F(CollectibleTest, AMissingFileIsAResourceErrorNamingIt) {
  try {
    CollectionLoader::Load("collection/Missing.json");
    FAIL();
  } catch (const Engine::ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find("Missing.json"), std::string::npos) << e.what();
  }
}

}  // namespace
