/*
 * Maps content paths onto files below one data folder and keeps a separate in-memory registry of
 * templates and assets. Exists, the loaders and List go through Resolve, which asks Root afresh,
 * so a SetRoot takes effect on the next call. The registry calls do not look at the disk and meet
 * on the path without its trailing slashes. The root override and the registry are shared by the
 * whole process without a lock, so set them up before other threads read.
 */
#include "engine/resources/Resources.hpp"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Application.hpp"
#include "engine/resources/JsonReader.hpp"

namespace fs = std::filesystem;

namespace Engine {

namespace {

std::optional<fs::path>& RootOverride() {
  static std::optional<fs::path> root;
  return root;
}

// Keys go through Trimmed on registration as on lookup, so "Items/" and "Items" are one entry.
struct Registry {
  std::map<std::string, ObjectTemplatePtr> templates;
  std::map<std::string, std::shared_ptr<Asset>> assets;  // sorted by path, so LoadAll is in a stable order
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// readlink writes no terminating zero, so the returned length is used. An empty result makes Root
// leave out the places that depend on the executable.
fs::path ExecutableFolder() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return fs::path(std::string(buffer, static_cast<size_t>(n))).parent_path();
}

std::string Trimmed(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// Content paths come from data files too, so they must stay inside the data folder.
void CheckRelative(const std::string& path) {
  const fs::path p(path);
  if (p.is_absolute()) throw ResourceError("resource path \"" + path + "\" must be relative to the data folder");
  // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would end up
  // inside.
  for (const auto& part : p)
    if (part == "..") throw ResourceError("resource path \"" + path + "\" must not leave the data folder");
}

// Compares part by part rather than as text, so /srv/data2 does not count as inside /srv/data. A
// path counts as within itself.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty() && std::next(o) == outer.end()) break;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// The file need not exist, so callers do their own check. What comes back is the joined path, not
// the canonical one, so messages show the place as it was asked for.
fs::path Resolve(const std::string& path) {
  CheckRelative(path);
  const fs::path root = Resources::Root();
  const fs::path file = root / path;
  // A link inside the folder may still point out of it: compare where both really are.
  std::error_code fileError, rootError;
  const fs::path real = fs::weakly_canonical(file, fileError);
  // Where the root really is, worked out once per root (and thread: the sim reads on several):
  // every resource read asks.
  thread_local fs::path lastRoot, lastRealRoot;
  thread_local std::error_code lastRootError;
  if (lastRoot.empty() || root != lastRoot) {
    lastRealRoot = fs::weakly_canonical(root, lastRootError);
    lastRoot = root;
  }
  const fs::path& realRoot = lastRealRoot;
  rootError = lastRootError;
  if (!fileError && !rootError && !IsWithin(real, realRoot))
    throw ResourceError("resource path \"" + path + "\" leads out of the data folder through a link");
  return file;
}

}  // namespace

fs::path Resources::Root() {
  if (const auto& root = RootOverride()) return *root;
  // The value is taken without a check that the folder exists; a variable that is set but empty
  // counts as unset.
  if (const char* env = std::getenv("SNACK_DATA_DIR"); env && *env) return env;
  std::vector<fs::path> candidates;
  if (fs::path exe = ExecutableFolder(); !exe.empty()) {
    candidates.push_back(exe / "data");
    // Installed: PREFIX/bin/<program> reads PREFIX/share/<identifier>/.
    if (const std::string& id = CurrentApplication().identifier; !id.empty())
      candidates.push_back(exe.parent_path() / "share" / id);
  }
  std::error_code ec;
  candidates.push_back(fs::current_path(ec) / "data");
#ifdef SNACK_SOURCE_DIR
  candidates.push_back(fs::path(SNACK_SOURCE_DIR) / "data");
#endif
  for (const auto& candidate : candidates)
    if (fs::is_directory(candidate, ec)) return candidate;
  // Nothing was found: the first place tried is returned, so a later error names a concrete path.
  // The list is not empty, as the working folder was added above.
  return candidates.front();
}

void Resources::SetRoot(const fs::path& root) {
  if (root.empty())
    RootOverride().reset();
  else
    RootOverride() = root;
}

bool Resources::Exists(const std::string& path) {
  std::error_code ec;
  try {
    return fs::exists(Resolve(path), ec);
  } catch (const ResourceError&) {
    return false;  // outside the data folder: not a resource
  }
}

std::string Resources::LoadText(const std::string& path) {
  const fs::path file = Resolve(path);
  std::error_code ec;
  // Opening a folder for reading can succeed on Linux and would fail only at the read, with a less
  // helpful message.
  if (fs::is_directory(file, ec)) throw ResourceError(file.string() + ": is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // Saved first, since the exists call below may change errno.
    const int error = errno;
    if (!fs::exists(file, ec)) throw ResourceError(file.string() + ": no such resource file");
    throw ResourceError(file.string() + ": cannot be read (" + std::strerror(error) + ")");
  }
  // In one read where the size is known; else through the stream.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size >= 0 && in) {
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), size);
    if (in.bad() || in.gcount() != size) throw ResourceError(file.string() + ": cannot be read");
    return text;
  }
  in.clear();
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ResourceError(file.string() + ": cannot be read");
  return text.str();
}

nlohmann::json Resources::LoadJson(const std::string& path) {
  const std::string text = LoadText(path);
  nlohmann::json json;
  const JsonReadResult read = ReadJson(text, json);
  if (read.ok) return json;
  std::string what = read.error;
  if (what.rfind("parse error", 0) == 0)
    if (const auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
  if (!read.positioned) throw ResourceError(Resolve(path).string() + ": invalid JSON: " + what);
  // The library counts columns after its look-ahead; the character it stopped on is clearer.
  const size_t stop = std::min(read.position > 0 ? read.position - 1 : 0, text.size());
  const size_t lineStart = stop == 0 ? std::string::npos : text.rfind('\n', stop - 1);
  const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(stop), '\n'));
  const size_t column = stop - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
  throw ResourceError(Resolve(path).string() + ": invalid JSON at line " + std::to_string(line) + ", column " +
                      std::to_string(column) + ": " + what);
}

std::vector<std::string> Resources::List(const std::string& folder) {
  const std::string trimmed = Trimmed(folder);
  const fs::path dir = Resolve(trimmed);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw ResourceError(dir.string() + ": no such resource folder");
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // The folder goes in front so that an entry can be passed straight back to LoadText or List.
    // At the root there is no leading '/', which CheckRelative would refuse.
    entries.push_back(trimmed.empty() ? name : trimmed + "/" + name);
  }
  if (ec) throw ResourceError(dir.string() + ": cannot be listed (" + ec.message() + ")");
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A second registration at the same path replaces the first; whoever holds the old template keeps
// it alive through the shared pointer.
void Resources::RegisterTemplate(const std::string& path, ObjectTemplate objectTemplate) {
  TheRegistry().templates[Trimmed(path)] = std::make_shared<const ObjectTemplate>(std::move(objectTemplate));
}

ObjectTemplatePtr Resources::LoadTemplate(const std::string& path) {
  const auto& templates = TheRegistry().templates;
  const auto it = templates.find(Trimmed(path));
  return it == templates.end() ? nullptr : it->second;
}

// A null asset may be stored: FindAsset then answers as if nothing were registered, and AssetsIn
// leaves it out.
void Resources::RegisterAssetBase(const std::string& path, std::shared_ptr<Asset> asset) {
  TheRegistry().assets[Trimmed(path)] = std::move(asset);
}

std::shared_ptr<Asset> Resources::FindAsset(const std::string& path) {
  const auto& assets = TheRegistry().assets;
  const auto it = assets.find(Trimmed(path));
  return it == assets.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Asset>> Resources::AssetsIn(const std::string& folder) {
  const std::string prefix = Trimmed(folder);
  std::vector<std::shared_ptr<Asset>> found;
  for (const auto& [path, asset] : TheRegistry().assets) {
    // The test for '/' keeps to whole folder names: "Items" takes in "Items/Sword" but not
    // "ItemsOld/Sword".
    const bool inside =
        prefix.empty() || path == prefix ||
        (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 && path[prefix.size()] == '/');
    if (inside && asset) found.push_back(asset);
  }
  return found;
}

void Resources::ClearRegistryForTests() {
  TheRegistry().templates.clear();
  TheRegistry().assets.clear();
}

}  // namespace Engine
