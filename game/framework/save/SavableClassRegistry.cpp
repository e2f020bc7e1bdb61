#include "game/framework/save/SavableClassRegistry.hpp"

#include <array>
#include <map>

#include "game/framework/save/GameStateSavables.hpp"
#include "game/framework/save/SettingsSavables.hpp"

namespace SaveSystem::Internal {

namespace {

template <class T>
std::pair<const std::string, SavableClassRegistry::Entry> EntryOf() {
  return {std::string(T::SavableClassName),
          SavableClassRegistry::Entry{typeid(T), [] { return std::shared_ptr<Savable>(std::make_shared<T>()); }}};
}

std::map<std::string, SavableClassRegistry::Entry, std::less<>>& Classes() {
  static std::map<std::string, SavableClassRegistry::Entry, std::less<>> classes{
      EntryOf<AudioSettingSavable>(),
      EntryOf<MusicSettingSavable>(),
      EntryOf<VibrationsSettingSavable>(),
      EntryOf<DeveloperModeSavable>(),
      EntryOf<FakeAdsSavable>(),
      EntryOf<CurrencySavable>(),
      EntryOf<LevelIndexSavable>(),
      EntryOf<PolicyAcceptedSavable>(),
      EntryOf<RewardProgressSavable>(),
      EntryOf<CollectionSavable>(),
      EntryOf<LastUnlockedCollectibleSavable>(),
      EntryOf<DinoSkeenSavable>(),
      EntryOf<UnlockRandomCost>(),
  };
  return classes;
}

}  // namespace

const SavableClassRegistry::Entry* SavableClassRegistry::Find(std::string_view className) {
  const auto& classes = Classes();
  const auto it = classes.find(className);
  return it == classes.end() ? nullptr : &it->second;
}

bool SavableClassRegistry::IsNonSavableClass(std::string_view className) {
  static constexpr std::array<std::string_view, 10> names{
      "Savable", "SingleValueSavable`1", "DictionarySavable`2", "SavableSet",          "Settings", "GameState",
      "Prefs",   "SingleValueSavable",   "DictionarySavable",   "SavableSetSerializer"};
  for (std::string_view name : names)
    if (className == name) return true;
  return false;
}

void SavableClassRegistry::Add(std::string_view className, Entry entry) {
  Classes().insert_or_assign(std::string(className), entry);
}

}  // namespace SaveSystem::Internal
