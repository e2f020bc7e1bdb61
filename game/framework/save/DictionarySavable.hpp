#pragma once
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/framework/save/PublishChanged.hpp"
#include "game/framework/save/Savable.hpp"

// A savable holding a map from text keys to values of type V, kept in the order the keys were added.
// Keys are stored with their first character upper-cased and read back as stored, so keys should
// begin with a character upper-casing leaves unchanged.
template <class K, class V>
class DictionarySavable : public Savable {
  static_assert(std::is_same_v<K, std::string>, "stored dictionaries are JSON objects: keys are texts");

 public:
  bool TryGetValue(const K& key, V& value) const {
    const auto it = Find(key);
    if (it == dictionary.end()) return false;
    value = it->second;
    return true;
  }

  Members PersistedMembers() const override;
  void RestoreMembers(const nlohmann::ordered_json& element) override;

 protected:
  DictionarySavable() = default;

  // Adds an entry and announces the change. A key already present is the caller's error.
  void Add(const K& key, V value) {
    if (Find(key) != dictionary.end())
      throw std::invalid_argument("DictionarySavable::Add: key already present: " + key);
    dictionary.emplace_back(key, std::move(value));
    SaveSystem::Internal::PublishChanged(this);
  }
  // Removes an entry if present, and announces a change either way.
  void Remove(const K& key) {
    if (const auto it = Find(key); it != dictionary.end()) dictionary.erase(it);
    SaveSystem::Internal::PublishChanged(this);
  }

  // Persisted; a small list in insertion order, which is also the stored order.
  std::vector<std::pair<K, V>> dictionary;

 private:
  auto Find(const K& key) const {
    return std::find_if(dictionary.begin(), dictionary.end(), [&](const auto& entry) { return entry.first == key; });
  }
};

// Defined in DictionarySavable.cpp for every type a savable value can have, so that the users of
// savables do not compile the JSON library.
extern template class DictionarySavable<std::string, bool>;
extern template class DictionarySavable<std::string, int>;
extern template class DictionarySavable<std::string, std::string>;
extern template class DictionarySavable<std::string, std::optional<std::string>>;
