#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/framework/save/SavableClassRegistry.hpp"
#include "game/framework/save/SavableSetSerializer.hpp"

struct SavableChanged;
struct PrefsChanged;

// A named set of savables stored as one JSON text under one key of the default Engine store.
//
// Loaded at construction and again on every PrefsChanged (the loaded savables replace the held
// ones, so fetch a savable with Get each time it is needed rather than keeping it). Saves itself —
// whole, flushed — on every SavableChanged, whichever set the savable belongs to; a set whose text
// is already stored as it is costs no write and no commit.
class SavableSet {
 public:
  explicit SavableSet(std::string key);
  ~SavableSet();
  SavableSet(const SavableSet&) = delete;
  SavableSet& operator=(const SavableSet&) = delete;

  // The set's savable of class T (or derived); when there is none, a new T at its default is added
  // and the set saved at once, so every savable ever asked for is in the stored text.
  template <class T>
  std::shared_ptr<T> Get() {
    for (const auto& savable : savables)
      if (auto typed = std::dynamic_pointer_cast<T>(savable)) return typed;
    SaveSystem::Internal::SavableClassRegistry::RequireRegistered<T>();
    auto created = std::make_shared<T>();
    savables.push_back(created);
    Save();
    return created;
  }

  const std::string& Key() const { return serializer.Key(); }

  void OnSavableChanged(const SavableChanged& record);
  void OnPrefsChanged(const PrefsChanged& record);

 private:
  void Save();
  void Load();

  SaveSystem::Internal::SavableSetSerializer serializer;
  std::vector<std::shared_ptr<Savable>> savables;  // distinct objects, in the order they joined
};
