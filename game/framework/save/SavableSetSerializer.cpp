#include "game/framework/save/SavableSetSerializer.hpp"

#include <fmt/format.h>

#include <iostream>

#include "engine/log/Log.hpp"
#include "engine/resources/JsonReader.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/save/SavableClassRegistry.hpp"
#include "game/framework/save/SavableFormatError.hpp"
#include "game/framework/save/SavableValue.hpp"

namespace SaveSystem::Internal {

namespace {

using Json = nlohmann::ordered_json;

// An annotation that names no class we have: skipped without complaint.
struct MissingTypeException {};

std::string Trim(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(" \t");
  return std::string(text.substr(begin, end - begin + 1));
}

// Resolves "ClassName, Module" (further comma-separated parts, such as a version, are ignored).
const SavableClassRegistry::Entry& BindToType(const std::string& annotation) {
  const auto comma = annotation.find(',');
  if (comma == std::string::npos) throw MissingTypeException{};
  const std::string className = Trim(std::string_view(annotation).substr(0, comma));
  const auto moduleEnd = annotation.find(',', comma + 1);
  const std::string module = Trim(std::string_view(annotation).substr(comma + 1, moduleEnd - comma - 1));
  if (module != SavableSetSerializer::ModuleName) throw MissingTypeException{};
  if (const auto* entry = SavableClassRegistry::Find(className)) return *entry;
  if (SavableClassRegistry::IsNonSavableClass(className))
    throw SavableFormatError(Engine::JsonExcerpt(Json(annotation)) + " is not a savable class");
  throw MissingTypeException{};
}

std::shared_ptr<Savable> ReadElement(const Json& element) {
  if (!element.is_object()) throw SavableFormatError("is not an object");
  const auto annotation = element.find("$type");
  if (annotation == element.end()) throw SavableFormatError("has no \"$type\" annotation");
  if (!annotation->is_string()) throw SavableFormatError("has a \"$type\" that is not a string");
  const auto& entry = BindToType(annotation->get<std::string>());
  std::shared_ptr<Savable> savable = entry.create();
  try {
    savable->RestoreMembers(element);
  } catch (const SavableFormatError& e) {
    throw SavableFormatError("(" + std::string(savable->ClassName()) + ") has a wrong value: " + e.what());
  }
  return savable;
}

}  // namespace

std::string SavableSetSerializer::Serialize(const Savables& savables) {
  Json array = Json::array();
  for (const auto& savable : savables) {
    Json element = Json::object();
    element["$type"] = std::string(savable->ClassName()) + ", " + ModuleName;
    for (auto& [name, value] : savable->PersistedMembers())
      if (!value.is_null()) element[ToPascalCase(name)] = std::move(value);
    array.push_back(std::move(element));
  }
  return array.dump(2, ' ', false, Json::error_handler_t::replace);
}

SavableSetSerializer::Savables SavableSetSerializer::Deserialize(const std::string& text,
                                                                 std::vector<std::string>& problems) {
  Json parsed;
  if (const auto read = Engine::ReadJson(text, parsed); !read.ok) {
    problems.push_back("not valid JSON: " + read.error);
    return {};
  }
  if (!parsed.is_array()) {
    problems.push_back("not a JSON array");
    return {};
  }
  Savables savables;
  for (size_t i = 0; i < parsed.size(); ++i) {
    try {
      savables.push_back(ReadElement(parsed[i]));
    } catch (const MissingTypeException&) {
      // The class was removed from the game (or renamed): its value is of no use any more.
    } catch (const SavableFormatError& e) {
      problems.push_back("element " + std::to_string(i) + " " + e.what());
    } catch (const Json::exception& e) {
      // Whatever else the JSON library finds wrong with an element is damage of that element too.
      problems.push_back("element " + std::to_string(i) + " cannot be read: " + Engine::Internal::Shortened(e.what()));
    }
  }
  return savables;
}

void SavableSetSerializer::Save(const Savables& savables) const {
  Engine::Store& store = Engine::Store::Default();
  std::string text = Serialize(savables);
  // A change belongs to one set: the other one's text comes out as it is stored, and writing it
  // again would cost a second commit for nothing. Comparing with the store itself (not with what
  // this set wrote last) also repairs a text that was changed behind the set's back.
  if (store.GetString(key, "") == text) return;
  store.SetString(key, text);
  store.Flush();
}

SavableSetSerializer::Savables SavableSetSerializer::Load() const {
  Engine::Store& store = Engine::Store::Default();
  std::vector<std::string> problems;
  Savables savables;
  std::string text;
  switch (store.KindOf(key)) {
    case Engine::Store::ValueKind::None: return {};
    case Engine::Store::ValueKind::String:
      text = store.GetString(key, "");
      if (text.empty()) return {};
      savables = Deserialize(text, problems);
      break;
    // Something else wrote a number under the set's key: not a set, but maybe worth a look.
    case Engine::Store::ValueKind::Int:
      text = std::to_string(store.GetInt(key, 0));
      problems.push_back("a number, not a text");
      break;
    case Engine::Store::ValueKind::Float:
      text = fmt::format("{}", store.GetFloat(key, 0.0f));
      problems.push_back("a number, not a text");
      break;
    case Engine::Store::ValueKind::Null:
      text = "null";
      problems.push_back("null, not a text");
      break;
  }
  if (!problems.empty()) {
    const std::string backupKey = Backup(text);
    const std::string more = problems.size() > 1 ? fmt::format("; and {} more", problems.size() - 1) : "";
    Engine::Log::Warn("save",
                      "stored {} is damaged ({}{}); kept the stored text under {} and went on without the damaged part",
                      key, problems.front(), more, backupKey);
  }
  return savables;
}

std::string SavableSetSerializer::Backup(const std::string& text) const {
  Engine::Store& store = Engine::Store::Default();
  for (int n = 1;; ++n) {
    std::string candidate = key + ".backup" + (n == 1 ? "" : "." + std::to_string(n));
    if (!store.HasKey(candidate)) {
      store.SetString(candidate, text);
      store.Flush();
      return candidate;
    }
    // The same damage seen again (the set was reloaded before it was saved): one copy is enough.
    if (store.GetString(candidate, "") == text) return candidate;
  }
}

}  // namespace SaveSystem::Internal
