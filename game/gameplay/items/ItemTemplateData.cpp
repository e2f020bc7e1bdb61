#include "game/gameplay/items/ItemTemplateData.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace ItemTemplateData {

std::optional<ItemType> Kind(const Engine::ObjectTemplate& itemTemplate) {
  const auto found = itemTemplate.data->find(KindKey);
  if (found == itemTemplate.data->end() || !found->is_string()) return std::nullopt;
  return ItemTypeFromString(found->get<std::string>());
}

float Height(const Engine::ObjectTemplate& itemTemplate) {
  const auto found = itemTemplate.data->find(HeightKey);
  if (found == itemTemplate.data->end() || !found->is_number()) return 0.0f;
  return found->get<float>();
}

void Write(Engine::ObjectTemplate& itemTemplate, ItemType kind, float height) {
  (*itemTemplate.data)[KindKey] = std::string(ToString(kind));
  (*itemTemplate.data)[HeightKey] = height;
}

}  // namespace ItemTemplateData
