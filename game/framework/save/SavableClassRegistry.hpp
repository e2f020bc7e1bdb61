#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "game/framework/save/Savable.hpp"

namespace SaveSystem::Internal {

// The savable classes a stored set can name, by class name. The game's own savables are listed in
// SavableClassRegistry.cpp; a savable class added to the game must be added there too, or its stored
// elements are skipped as belonging to a class that no longer exists.
class SavableClassRegistry {
 public:
  using Factory = std::shared_ptr<Savable> (*)();
  struct Entry {
    std::type_index type;
    Factory create;
  };

  // The class stored under this name, or null.
  static const Entry* Find(std::string_view className);
  // Whether the name is one of our module's classes that is not a concrete savable (a base class,
  // a set): a stored element naming one is damage, not a class that went away.
  static bool IsNonSavableClass(std::string_view className);

  template <class T>
  static void Register() {
    CheckDeclaration<T>();
    Add(T::SavableClassName, Entry{typeid(T), [] { return std::shared_ptr<Savable>(std::make_shared<T>()); }});
  }

  // Refuses a class that would be written but never found again.
  template <class T>
  static void RequireRegistered() {
    CheckDeclaration<T>();
    const Entry* entry = Find(T::SavableClassName);
    if (!entry || entry->type != std::type_index(typeid(T)))
      throw std::logic_error("savable class " + std::string(T::SavableClassName) + " is not registered");
  }

 private:
  template <class T>
  static void CheckDeclaration() {
    static_assert(std::is_base_of_v<Savable, T>, "a savable derives from Savable");
    static_assert(std::is_same_v<typename T::SavableSelf, T>, "the class needs its own SNACK_SAVABLE(Name)");
    static_assert(std::is_default_constructible_v<T>, "a savable has a public parameterless constructor");
  }
  static void Add(std::string_view className, Entry entry);
};

}  // namespace SaveSystem::Internal
