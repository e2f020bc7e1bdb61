#pragma once
#include <memory>
#include <stdexcept>

#include "engine/resources/Asset.hpp"
#include "engine/resources/Resources.hpp"

// Base of a data asset of which the resources hold exactly one, reached through Instance:
//   class KeyManager : public AssetSingleton<KeyManager> { ... };
// Found lazily among every asset of class T (or derived) registered with Engine::Resources and kept
// for the whole run. Finding none caches nothing, finding two or more is an invalid operation.
template <class T>
class AssetSingleton : public Engine::Asset {
 public:
  // The asset of class T, or null. Throws std::logic_error while there is more than one.
  static T* Instance() {
    if (instance) return instance.get();
    auto found = Engine::Resources::LoadAll<T>("");
    if (found.size() > 1) throw std::logic_error("");
    if (found.empty()) return nullptr;
    instance = std::move(found.front());
    return instance.get();
  }

  // TEST HOOK, never called by the game: forgets the cached asset.
  static void ResetForTests() { instance.reset(); }

 protected:
  AssetSingleton() = default;

 private:
  static inline std::shared_ptr<T> instance;
};
