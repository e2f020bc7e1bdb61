#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Base of every persisted value, and the element type of a SavableSet.
//
// A concrete savable has a public parameterless constructor (which gives it its default), names
// itself with SNACK_SAVABLE(ClassName) and is listed in SaveSystem::Internal::SavableClassRegistry,
// so that a stored set finds its class again. The class name is its identity in storage and in
// SavableSet::Get, so it must never change once players have it stored.
class Savable {
 public:
  using Members = std::vector<std::pair<std::string, nlohmann::ordered_json>>;

  virtual ~Savable() = default;
  Savable(const Savable&) = delete;
  Savable& operator=(const Savable&) = delete;

  virtual std::string_view ClassName() const = 0;

  // For the serializer: the persisted members under their declared names (the stored names are
  // derived from them); a null value is not stored.
  virtual Members PersistedMembers() const = 0;
  // For the serializer: assigns the members present in `element` (a JSON object), leaving the others
  // at their current values. Throws SaveSystem::Internal::SavableFormatError on a value of the wrong
  // JSON type.
  virtual void RestoreMembers(const nlohmann::ordered_json& element) = 0;

 protected:
  Savable() = default;
};

// Names a concrete savable; put it first in the class body.
#define SNACK_SAVABLE(Name)                                                \
 public:                                                                   \
  using SavableSelf = Name;                                                \
  static constexpr std::string_view SavableClassName = #Name;              \
  std::string_view ClassName() const override { return SavableClassName; } \
                                                                           \
 private:
