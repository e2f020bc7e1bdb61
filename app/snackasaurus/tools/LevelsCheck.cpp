#include "app/snackasaurus/tools/LevelsCheck.hpp"

#include "engine/resources/Resources.hpp"
#include "game/gameplay/levels/LevelLoader.hpp"

namespace App {

std::filesystem::path DefaultLevelsFolder() { return Engine::Resources::Root() / LevelLoader::DefaultFolder; }

int CheckLevels(const std::filesystem::path& folder, std::ostream& out) {
  const std::vector<std::string> problems = LevelLoader::CheckFolder(folder);
  for (const std::string& problem : problems) out << problem << '\n';
  if (problems.empty()) {
    out << folder.string() << ": every level is fine\n";
    return 0;
  }
  out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " found\n";
  return 1;
}

}  // namespace App
