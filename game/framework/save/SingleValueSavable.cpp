/*
 * Converts a single-value savable to and from its one stored member, "Value".
 */
#include "game/framework/save/SingleValueSavable.hpp"

#include <nlohmann/json.hpp>

#include "game/framework/save/SavableFormatError.hpp"
#include "game/framework/save/SavableValue.hpp"

template <class T>
Savable::Members SingleValueSavable<T>::PersistedMembers() const {
  // Value() also marks the savable as initialised, so a later SetValue with a different value is
  // announced.
  return {{"Value", SaveSystem::Internal::SavableValue<T>::ToJson(Value())}};
}

template <class T>
void SingleValueSavable<T>::RestoreMembers(const nlohmann::ordered_json& element) {
  if (const auto* value = SaveSystem::Internal::FindMember(element, "Value")) {
    T restored = SaveSystem::Internal::SavableValue<T>::FromJson(*value);
    // Checked before assigning, so a rejected value leaves the current one untouched.
    if (auto problem = StoredValueProblem(restored)) throw SaveSystem::Internal::SavableFormatError(*problem);
    SetValue(std::move(restored));
  }
}

// A value type without a line here fails to link.
template class SingleValueSavable<bool>;
template class SingleValueSavable<int>;
template class SingleValueSavable<std::string>;
template class SingleValueSavable<std::optional<std::string>>;
