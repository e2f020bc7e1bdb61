#include "EconomyGameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "game/gameplay/dino/Dino.hpp"
#include "game/meta/collection/CollectionLoader.hpp"
#include "game/scene/dino/DinoTemplates.hpp"
#include "game/screens/home/HomePanel.hpp"

namespace MetaTesting {

void EconomyGameTest::SetUp() {
  MetaTest::SetUp();
  AcceptPolicyBefore();
  // The collection as the game composes it, there already for what a test sets up before composing.
  RegisterDinoTemplates();
  CollectionLoader::RegisterDinoCollection();
}

void EconomyGameTest::FindParts() {
  MetaTest::FindParts();
  economy = FindEconomySceneParts(*scene);
}

void EconomyGameTest::StartAndSettle() {
  Frames(1);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home) && ui.home->playButton->gameObject().ActiveSelf(); }, 5.0f))
      << "the home panel offers play";
}

void EconomyGameTest::OpenCollection() {
  ASSERT_TRUE(ui.home->collectionButton->gameObject().ActiveInHierarchy()) << "the home panel offers the collection";
  TapOn(*ui.home->collectionButton.Get());
  ASSERT_TRUE(RunUntil([&] { return IsShown(*economy.panel); }, 1.0f)) << "the collection opens";
}

std::vector<CollectionElement*> EconomyGameTest::Tiles(CollectibleType type) const {
  std::vector<CollectionElement*> tiles;
  for (const auto& s : economy.panel->sections)
    if (s && s->type == type)
      for (const auto& e : s->elements) tiles.push_back(e.Get());
  return tiles;
}

bool EconomyGameTest::FeaturedShows(const std::string& id) const {
  const CollectionElement* f = Featured();
  return f && f->gameObject().ActiveSelf() && f->collectible && f->collectible->UniqueId() == id && f->previewImage &&
         f->previewImage->Enabled() && f->previewImage->texture == f->collectible->Preview();
}

Dino* EconomyGameTest::CurrentDino() const {
  const auto all = scene->FindObjectsOfType<Dino>();
  return all.size() == 1 ? all.front() : nullptr;
}

}  // namespace MetaTesting
