#pragma once
#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/framework/save/PublishChanged.hpp"
#include "game/framework/save/Savable.hpp"
#include "game/framework/save/SavableValue.hpp"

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

  Members PersistedMembers() const override {
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    auto& members = entries.get_ref<nlohmann::ordered_json::object_t&>();
    members.reserve(dictionary.size());
    // Two keys may upper-case alike; the later value then takes the earlier one's place. Found through
    // an index, as the object's own lookup walks every member and would make large maps slow to save.
    std::unordered_map<std::string, std::size_t> places;
    places.reserve(dictionary.size());
    for (const auto& [key, value] : dictionary) {
      std::string name = SaveSystem::Internal::ToPascalCase(key);
      auto json = SaveSystem::Internal::SavableValue<V>::ToJson(value);
      const auto [place, added] = places.try_emplace(name, members.size());
      if (added)
        members.emplace_back(std::move(name), std::move(json));
      else
        (members.begin() + static_cast<std::ptrdiff_t>(place->second))->second = std::move(json);
    }
    return {{"dictionary", std::move(entries)}};
  }
  void RestoreMembers(const nlohmann::ordered_json& element) override {
    const auto* entries = SaveSystem::Internal::FindMember(element, "dictionary");
    if (!entries) return;
    if (!entries->is_object())
      throw SaveSystem::Internal::SavableFormatError("expected an object of entries, found " + Engine::JsonExcerpt(*entries));
    std::vector<std::pair<K, V>> loaded;
    for (const auto& [key, value] : entries->items())
      loaded.emplace_back(key, SaveSystem::Internal::SavableValue<V>::FromJson(value));
    dictionary = std::move(loaded);
  }

 protected:
  DictionarySavable() = default;

  // Adds an entry and announces the change. A key already present is the caller's error.
  void Add(const K& key, V value) {
    if (Find(key) != dictionary.end()) throw std::invalid_argument("DictionarySavable::Add: key already present: " + key);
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
