#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "game/meta/CollectibleType.hpp"

// An unlockable item of the meta-game (a dinosaur skin), as carried by its object template.
// This is its identity only; unlock state lives in the game-state savables.
class Collectible {
 public:
  // Suffix the engine appends to the names of instantiated copies.
  static constexpr std::string_view InstanceTag = "(Clone)";

  Collectible(std::string objectName, CollectibleType type) : objectName(std::move(objectName)), type(type) {}

  CollectibleType Type() const { return type; }

  // The object's name with every InstanceTag removed, so a template and all its copies share one id.
  std::string UniqueId() const {
    std::string id = objectName;
    for (auto at = id.find(InstanceTag); at != std::string::npos; at = id.find(InstanceTag, at)) {
      id.erase(at, InstanceTag.size());
    }
    return id;
  }

 private:
  std::string objectName;
  CollectibleType type;
};
