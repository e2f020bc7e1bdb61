#pragma once
// A fresh folder for a test's files. Header-only, so engine tests use it without linking the game.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace TestSupport {

// A new, empty folder under the system's temporary folder, its name `prefix` and six random
// characters; throws when it cannot be made. The caller removes it.
inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder " + pattern);
  return pattern;
}

}  // namespace TestSupport
