#pragma once
#include <string>

#include "game/framework/save/DictionarySavable.hpp"

// Unique ids of the unlocked collectibles (kept in GameState::Default()).
class CollectionSavable : public DictionarySavable<std::string, bool> {
  SNACK_SAVABLE(CollectionSavable)
 public:
  CollectionSavable() = default;

  // Whether the id is in the map; the stored truth value is not looked at.
  bool IsUnlocked(const std::string& uniqueId) const;
  // Adds the id (announcing the change) unless it is there already, in which case nothing happens.
  void Unlock(const std::string& uniqueId);
};
