#include "game/framework/save/SavableValue.hpp"

#include <algorithm>
#include <cctype>

namespace SaveSystem::Internal {

namespace {
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
}  // namespace

const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& element, const std::string& name) {
  if (!element.is_object()) return nullptr;
  if (const auto it = element.find(name); it != element.end()) return &*it;
  for (const auto& [key, value] : element.items()) {
    const bool same = key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(),
                                                              [](char a, char b) { return Upper(a) == Upper(b); });
    if (same) return &value;
  }
  return nullptr;
}

std::string ToPascalCase(std::string name) {
  if (name.size() < 2) {
    std::transform(name.begin(), name.end(), name.begin(), Upper);
  } else {
    name[0] = Upper(name[0]);
  }
  return name;
}

}  // namespace SaveSystem::Internal
