#pragma once
#include <optional>

#include "engine/core/ObjectTemplate.hpp"
#include "game/gameplay/items/ItemType.hpp"

// The plain data an item template carries for callers that read it without building it:
//   { "id": "Cookie", "height": 0.16 }
// "height" is the item's extent along y as it stands upright, used to stack start items.
namespace ItemTemplateData {

inline constexpr const char* KindKey = "id";
inline constexpr const char* HeightKey = "height";

// The kind named by the template's data; nothing when it names none.
std::optional<ItemType> Kind(const Engine::ObjectTemplate& itemTemplate);
// The template's height; 0 when it gives none.
float Height(const Engine::ObjectTemplate& itemTemplate);
// Writes both into the template's data.
void Write(Engine::ObjectTemplate& itemTemplate, ItemType kind, float height);

}  // namespace ItemTemplateData
