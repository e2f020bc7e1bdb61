#pragma once
#include <concepts>
#include <memory>
#include <vector>

#include "game/framework/singletons/AssetSingleton.hpp"
#include "game/framework/types/Collectible.hpp"
#include "game/framework/types/CollectibleType.hpp"

// The one list of every collectible of the game, in display order (a data asset: Instance() is the
// one registered with the resources, or null when there is none, and every consumer then treats the
// collection as absent).
class Collection : public AssetSingleton<Collection> {
 public:
  // Built anew on every read; the collectibles themselves live as long as the collection.
  virtual std::vector<Collectible*> Collectibles() const = 0;

  // The collectibles of one type, in collection order.
  std::vector<Collectible*> OfType(CollectibleType type) const;
  // Those of one type that are not unlocked yet, in collection order.
  std::vector<Collectible*> Locked(CollectibleType type) const;
  // The collectible with this unique id, or null.
  Collectible* Find(const std::string& uniqueId) const;
};

// A collection whose entries are collectibles of class T (a Collectible carrying whatever else its
// kind of template needs). C++ cannot give a class and a class template one name, so the typed
// collection is CollectionOf<T>.
template <class T>
requires std::derived_from<T, Collectible>
class CollectionOf : public Collection {
 public:
  std::vector<std::shared_ptr<T>> ItemTemplates;  // in display order

  std::vector<Collectible*> Collectibles() const override {
    std::vector<Collectible*> all;
    all.reserve(ItemTemplates.size());
    for (const auto& entry : ItemTemplates) all.push_back(entry.get());
    return all;
  }
};

// The collection of this game: the dinosaur skins, each a dinosaur template under "Dino/".
class DinoCollection : public CollectionOf<Collectible> {};
