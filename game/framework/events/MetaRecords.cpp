#include "game/framework/events/MetaRecords.hpp"

#include <utility>

#include "game/framework/types/Collectible.hpp"

CollectibleUnlocked::CollectibleUnlocked(::Collectible* collectible) : Collectible(collectible) {}

std::string CollectibleUnlocked::CollectibleId() const { return Collectible ? Collectible->UniqueId() : std::string(); }

::CollectibleType CollectibleUnlocked::CollectibleType() const {
  return Collectible ? Collectible->Type() : ::CollectibleType::None;
}

CollectionElementFeatured::CollectionElementFeatured(::Collectible* collectible) : Collectible(collectible) {}

CollectionSectionChanged::CollectionSectionChanged(::CollectibleType type) : Type(type) {}

ShopDinoChanged::ShopDinoChanged(std::string dinoId) : DinoId(std::move(dinoId)) {}

RatingSubmitted::RatingSubmitted(int rating) : Rating(rating) {}
