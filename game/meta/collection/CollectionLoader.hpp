#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ObjectTemplate.hpp"
#include "game/meta/collection/Collection.hpp"

// The collection on disk: data/collection/DinoCollection.json, the skins in display order.
//
//   { "ItemTemplates": [ { "id": "Dino-01", "type": "Currency" },
//                        { "id": "Dino-10", "type": "RewardProgress" } ] }
//
// Every id must name a dinosaur template ("Dino/<id>"), appear once, and have a type of
// CollectibleType by name. Anything wrong throws Engine::ResourceError as
// "data/collection/DinoCollection.json: ItemTemplates[3]: no dinosaur template 'Dino/Dino-99'":
// the file, the entry and the problem.
namespace CollectionLoader {

inline constexpr const char* DefaultPath = "collection/DinoCollection.json";
// Where the loaded collection is registered among the resources.
inline constexpr const char* AssetPath = "Collection/DinoCollection";

// Finds the template of a skin id; null when there is none.
using TemplateLookup = std::function<Engine::ObjectTemplatePtr(const std::string& id)>;
// The resources' dinosaur templates ("Dino/<id>").
Engine::ObjectTemplatePtr DinoTemplate(const std::string& id);

std::shared_ptr<DinoCollection> FromJson(const nlohmann::json& json, const std::string& source,
                                         const TemplateLookup& findTemplate = DinoTemplate);
std::shared_ptr<DinoCollection> Load(const std::string& path = DefaultPath,
                                     const TemplateLookup& findTemplate = DinoTemplate);

// Loads the collection and registers it at AssetPath, unless a collection is registered there already.
void RegisterDinoCollection(const std::string& path = DefaultPath);

}  // namespace CollectionLoader
