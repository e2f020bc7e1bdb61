#pragma once
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <string>

#include "engine/resources/JsonReader.hpp"
#include "game/framework/save/SavableFormatError.hpp"

namespace SaveSystem::Internal {

// How a persisted value is written as JSON and read back. Reading is strict: a value of another
// JSON type is damage, not something to guess at.
template <class T>
struct SavableValue;

template <>
struct SavableValue<bool> {
  static nlohmann::ordered_json ToJson(bool value) { return value; }
  static bool FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_boolean()) throw SavableFormatError("expected true or false, found " + Engine::JsonExcerpt(json));
    return json.get<bool>();
  }
};

template <>
struct SavableValue<int> {
  static nlohmann::ordered_json ToJson(int value) { return value; }
  static int FromJson(const nlohmann::ordered_json& json) {
    if (json.is_number_integer()) {
      if (json.is_number_unsigned() ? json.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                    : json.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                          json.get<std::int64_t>() <= std::numeric_limits<int>::max())
        return json.get<int>();
    }
    throw SavableFormatError("expected a whole number within int range, found " + Engine::JsonExcerpt(json));
  }
};

template <>
struct SavableValue<std::string> {
  static nlohmann::ordered_json ToJson(const std::string& value) { return value; }
  static std::string FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_string()) throw SavableFormatError("expected a string, found " + Engine::JsonExcerpt(json));
    return json.get<std::string>();
  }
};

// A text that may also be null, which is stored by leaving the member out.
template <>
struct SavableValue<std::optional<std::string>> {
  static nlohmann::ordered_json ToJson(const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  }
  static std::optional<std::string> FromJson(const nlohmann::ordered_json& json) {
    if (json.is_null()) return std::nullopt;
    return SavableValue<std::string>::FromJson(json);
  }
};

// The member of `element` with this name: exact spelling first, then ignoring case, as stored sets
// may come from writers with other naming; null when there is none.
const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& element, const std::string& name);

// The stored name of a member or dictionary key: first character upper-cased (ASCII), the whole
// name when it is shorter than two characters.
std::string ToPascalCase(std::string name);

}  // namespace SaveSystem::Internal
