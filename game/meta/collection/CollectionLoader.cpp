#include "game/meta/collection/CollectionLoader.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>

#include "engine/resources/ResourceError.hpp"
#include "engine/resources/Resources.hpp"

namespace CollectionLoader {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& entry, const std::string& problem) {
  throw Engine::ResourceError(source + ": " + entry + ": " + problem);
}

std::string Shown(const Json& value) {
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

std::optional<CollectibleType> TypeFromString(const std::string& name) {
  for (CollectibleType t : {CollectibleType::None, CollectibleType::RewardProgress, CollectibleType::Currency})
    if (ToString(t) == name) return t;
  return std::nullopt;
}

}  // namespace

Engine::ObjectTemplatePtr DinoTemplate(const std::string& id) { return Engine::Resources::LoadTemplate("Dino/" + id); }

std::shared_ptr<DinoCollection> FromJson(const Json& json, const std::string& source,
                                         const TemplateLookup& findTemplate) {
  if (!json.is_object()) Fail(source, "collection", "expected an object holding \"ItemTemplates\", got " + Shown(json));
  for (const auto& [key, value] : json.items())
    if (key != "ItemTemplates") Fail(source, key, "unknown field");
  const auto list = json.find("ItemTemplates");
  if (list == json.end()) Fail(source, "ItemTemplates", "missing field");
  if (!list->is_array()) Fail(source, "ItemTemplates", "expected an array, got " + Shown(*list));

  auto collection = std::make_shared<DinoCollection>();
  std::set<std::string> seen;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& item = (*list)[i];
    const std::string entry = "ItemTemplates[" + std::to_string(i) + "]";
    if (!item.is_object()) Fail(source, entry, "expected an object with \"id\" and \"type\", got " + Shown(item));
    for (const auto& [key, value] : item.items())
      if (key != "id" && key != "type") Fail(source, entry + "." + key, "unknown field");

    const auto id = item.find("id");
    if (id == item.end()) Fail(source, entry + ".id", "missing field");
    if (!id->is_string() || id->get<std::string>().empty())
      Fail(source, entry + ".id", "expected a skin id such as \"Dino-01\", got " + Shown(*id));
    const std::string name = id->get<std::string>();

    const auto type = item.find("type");
    if (type == item.end()) Fail(source, entry + ".type", "missing field");
    if (!type->is_string()) Fail(source, entry + ".type", "expected a collectible type name, got " + Shown(*type));
    const std::optional<CollectibleType> parsed = TypeFromString(type->get<std::string>());
    if (!parsed) Fail(source, entry + ".type", "unknown collectible type '" + type->get<std::string>() + "'");

    if (!seen.insert(name).second) Fail(source, entry, "skin '" + name + "' is listed twice");
    Engine::ObjectTemplatePtr model = findTemplate ? findTemplate(name) : nullptr;
    if (!model) Fail(source, entry, "no dinosaur template 'Dino/" + name + "'");
    // The id is the template's name: a template registered under another name would give the skin
    // an id that loads nothing.
    if (model->name != name) Fail(source, entry, "the template at 'Dino/" + name + "' is named '" + model->name + "'");
    collection->ItemTemplates.push_back(std::make_shared<Collectible>(std::move(model), *parsed));
  }
  return collection;
}

std::shared_ptr<DinoCollection> Load(const std::string& path, const TemplateLookup& findTemplate) {
  return FromJson(Engine::Resources::LoadJson(path), "data/" + path, findTemplate);
}

void RegisterDinoCollection(const std::string& path) {
  if (Engine::Resources::Load<Collection>(AssetPath)) return;
  Engine::Resources::RegisterAsset<Collection>(AssetPath, Load(path));
}

}  // namespace CollectionLoader
