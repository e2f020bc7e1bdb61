#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/Text.hpp"
#include "game/framework/types/CollectibleType.hpp"
#include "game/meta/collection/CollectionElement.hpp"

class Collection;
class Collectible;
struct CollectionSectionChanged;

// The tiles of one type of collectible, shown while its tab is chosen.
class CollectionSection : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> titleText;
  std::vector<Engine::Ref<CollectionElement>> elements;  // in display order
  CollectibleType type = CollectibleType::Currency;
  std::vector<Collectible*> collectibles;  // the collection's of this type, in order

  // Fills the tiles from the collection (none: an empty section), titles the section and shows it
  // only when it is the Currency one. Publishes nothing: the panel features once every section is
  // filled, so no featuring reaches a tile that is still empty.
  void Initialize(const Collection* collection);
  // What the first opening features in this section: for the Currency section the first
  // collectible when the skin is "default", else the one of the saved skin; nothing otherwise.
  Collectible* InitialFeature() const;

  void OnCollectionSectionChanged(const CollectionSectionChanged& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
