#include "game/meta/collection/Collection.hpp"

std::vector<Collectible*> Collection::OfType(CollectibleType type) const {
  std::vector<Collectible*> found;
  for (Collectible* c : Collectibles())
    if (c && c->Type() == type) found.push_back(c);
  return found;
}

std::vector<Collectible*> Collection::Locked(CollectibleType type) const {
  std::vector<Collectible*> found;
  for (Collectible* c : OfType(type))
    if (!c->IsUnlocked()) found.push_back(c);
  return found;
}

Collectible* Collection::Find(const std::string& uniqueId) const {
  for (Collectible* c : Collectibles())
    if (c && c->UniqueId() == uniqueId) return c;
  return nullptr;
}
