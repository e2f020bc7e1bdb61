#include "game/framework/save/DictionarySavable.hpp"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "engine/resources/JsonReader.hpp"
#include "game/framework/save/SavableFormatError.hpp"
#include "game/framework/save/SavableValue.hpp"

template <class K, class V>
Savable::Members DictionarySavable<K, V>::PersistedMembers() const {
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

template <class K, class V>
void DictionarySavable<K, V>::RestoreMembers(const nlohmann::ordered_json& element) {
  const auto* entries = SaveSystem::Internal::FindMember(element, "dictionary");
  if (!entries) return;
  if (!entries->is_object())
    throw SaveSystem::Internal::SavableFormatError("expected an object of entries, found " +
                                                   Engine::JsonExcerpt(*entries));
  std::vector<std::pair<K, V>> loaded;
  for (const auto& [key, value] : entries->items())
    loaded.emplace_back(key, SaveSystem::Internal::SavableValue<V>::FromJson(value));
  dictionary = std::move(loaded);
}

template class DictionarySavable<std::string, bool>;
template class DictionarySavable<std::string, int>;
template class DictionarySavable<std::string, std::string>;
template class DictionarySavable<std::string, std::optional<std::string>>;
