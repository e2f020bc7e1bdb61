#include "game/framework/save/CollectionSavable.hpp"

bool CollectionSavable::IsUnlocked(const std::string& uniqueId) const {
  bool ignored = false;
  return TryGetValue(uniqueId, ignored);
}

void CollectionSavable::Unlock(const std::string& uniqueId) {
  if (!IsUnlocked(uniqueId)) Add(uniqueId, true);
}
