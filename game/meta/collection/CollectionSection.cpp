#include "game/meta/collection/CollectionSection.hpp"

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/meta/collection/Collection.hpp"
#include "game/services/localization/LocalizationManager.hpp"

void CollectionSection::Awake() {
  Orvel::Event<CollectionSectionChanged>::AddListener(this, &CollectionSection::OnCollectionSectionChanged);
}

void CollectionSection::OnDestroy() {
  Orvel::Event<CollectionSectionChanged>::RemoveListener(this, &CollectionSection::OnCollectionSectionChanged);
}

void CollectionSection::Initialize(const Collection* collection) {
  collectibles = collection ? collection->OfType(type) : std::vector<Collectible*>();
  gameObject().SetActive(type == CollectibleType::Currency);
  if (Engine::Text* title = titleText.Get())
    title->text = LocalizationManager::Localize("CollectionSection" + std::string(ToString(type)));
  for (std::size_t i = 0; i < elements.size(); ++i) {
    CollectionElement* tile = elements[i].Get();
    if (!tile) continue;
    tile->collectible = i < collectibles.size() ? collectibles[i] : nullptr;
    tile->UpdatePreview();
  }
}

Collectible* CollectionSection::InitialFeature() const {
  if (type != CollectibleType::Currency || collectibles.empty()) return nullptr;
  const std::string skin = GameState::Default().Get<DinoSkeenSavable>()->Value().value_or("");
  if (skin == "default") return collectibles.front();
  for (Collectible* c : collectibles)
    if (c->UniqueId() == skin) return c;
  return nullptr;
}

void CollectionSection::OnCollectionSectionChanged(const CollectionSectionChanged& record) {
  if (record.Type != type) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  CollectionElementFeatured(collectibles.empty() ? nullptr : collectibles.front()).Invoke();
}
