#pragma once
#include <optional>
#include <string>
#include <utility>

#include "game/framework/save/PublishChanged.hpp"
#include "game/framework/save/Savable.hpp"

// A savable holding one value of type T: bool, int, or std::optional<std::string> for a text that
// can also be null.
//
// A change is announced (SavableChanged, on which the sets save themselves) only once the savable
// has been read or assigned before: the first assignment of a savable nobody has looked at, such as
// the one loading makes, announces nothing. Saving reads the value like any reader, so a savable
// that was saved once announces its next change.
template <class T>
class SingleValueSavable : public Savable {
 public:
  T Value() const {
    isInitialized = true;
    return internalValue;
  }

  void SetValue(T value) {
    const bool wasInitialized = isInitialized;
    T old = std::exchange(internalValue, std::move(value));
    if (wasInitialized && !(old == internalValue)) SaveSystem::Internal::PublishChanged(this);
    isInitialized = true;
  }

  // The value a new instance starts with.
  const T& DefaultValue() const { return defaultValue; }

  Members PersistedMembers() const override;
  void RestoreMembers(const nlohmann::ordered_json& element) override;

 protected:
  // Subclasses pass their default; without one it is the type's zero value (false, 0, null).
  explicit SingleValueSavable(T defaultValue = T{})
      : internalValue(defaultValue), defaultValue(std::move(defaultValue)) {}

  // What is wrong with a stored value the game could never have written (a negative balance), or
  // nothing; such a value is damage, like one of the wrong JSON type.
  virtual std::optional<std::string> StoredValueProblem(const T&) const { return std::nullopt; }

  T internalValue;

 private:
  const T defaultValue;
  // Not persisted. Mutable because reading the value is what initialises it.
  mutable bool isInitialized = false;
};

// Defined in SingleValueSavable.cpp for every type a savable value can have, so that the users of
// savables do not compile the JSON library.
extern template class SingleValueSavable<bool>;
extern template class SingleValueSavable<int>;
extern template class SingleValueSavable<std::string>;
extern template class SingleValueSavable<std::optional<std::string>>;
