#pragma once
#include <string>
#include <unordered_map>

namespace Localization::Internal {

// One column of the localisation table: the language's name as the table header spells it, and
// its texts by key.
struct Language {
  std::string Name;
  std::unordered_map<std::string, std::string> Terms;
};

}  // namespace Localization::Internal
