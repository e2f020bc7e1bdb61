#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/resources/Asset.hpp"
#include "engine/resources/ResourceError.hpp"

namespace Engine {

// Content by path: text and JSON files below the data folder, and the object templates and data
// assets the scene composition registers under paths. Paths are relative, with '/' between folders
// ("Localization/Texts.tsv"); a path that is absolute or climbs out with ".." is refused.
class Resources {
 public:
  // The data folder: the one set with SetRoot, else $SNACK_DATA_DIR, else the first "data" folder
  // found next to the executable, in the working folder, or in the source tree.
  static std::filesystem::path Root();
  // An empty path removes the folder set before.
  static void SetRoot(const std::filesystem::path& root);

  static bool Exists(const std::string& path);
  // Throw ResourceError when the file is missing or unreadable (JSON: with line and column).
  static std::string LoadText(const std::string& path);
  static nlohmann::json LoadJson(const std::string& path);
  // Relative paths of the entries of a folder ("" is the root), files and folders, sorted.
  static std::vector<std::string> List(const std::string& folder = "");

  // Object templates by path; LoadTemplate gives nullptr when none is registered there.
  static void RegisterTemplate(const std::string& path, ObjectTemplate objectTemplate);
  static ObjectTemplatePtr LoadTemplate(const std::string& path);

  // Data assets by path and by class.
  template <class T>
  static void RegisterAsset(const std::string& path, std::shared_ptr<T> asset) {
    static_assert(std::is_base_of_v<Asset, T>, "assets derive from Engine::Asset");
    RegisterAssetBase(path, std::move(asset));
  }
  // The asset registered at `path` if it is of class T (or derived), else nullptr.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(FindAsset(path));
  }
  // Every asset of class T (or derived) registered in `folder` or below it ("" covers all), by path.
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder = "") {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& asset : AssetsIn(folder))
      if (auto typed = std::dynamic_pointer_cast<T>(asset)) found.push_back(std::move(typed));
    return found;
  }

  // Forgets every registered template and asset. Test hook: game code never calls it.
  static void ClearRegistryForTests();

 private:
  static void RegisterAssetBase(const std::string& path, std::shared_ptr<Asset> asset);
  static std::shared_ptr<Asset> FindAsset(const std::string& path);
  static std::vector<std::shared_ptr<Asset>> AssetsIn(const std::string& folder);
};

}  // namespace Engine
