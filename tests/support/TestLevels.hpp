#pragma once
// Small helpers shared by the scene-level test fixtures.
#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "game/gameplay/levels/CustomLevel.hpp"
#include "game/gameplay/spawner/SpawnTemplate.hpp"

namespace TestSupport {

// A level definition for a test: nine places in three rows, edited by the caller.
inline std::shared_ptr<CustomLevel> MakeLevel(const std::function<void(CustomLevel&)>& edit = {}) {
  auto level = std::make_shared<CustomLevel>();
  level->name = "test level";
  level->spawnTemplate = SpawnTemplate::threeInRow_9max;
  if (edit) edit(*level);
  return level;
}

// A readable text turned into a valid test-case name.
inline std::string CaseName(const std::string& what) {
  std::string name;
  for (const char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace TestSupport
