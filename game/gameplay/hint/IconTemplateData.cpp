#include "game/gameplay/hint/IconTemplateData.hpp"

#include <nlohmann/json.hpp>

namespace IconTemplateData {
namespace {
bool ReadVector(const nlohmann::json& data, const char* key, Engine::Vector3& out) {
  if (!data.is_object()) return false;
  const auto it = data.find(key);
  if (it == data.end() || !it->is_array() || it->size() != 3) return false;
  for (const auto& v : *it)
    if (!v.is_number()) return false;
  out = Engine::Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
  return true;
}
nlohmann::json ToJson(const Engine::Vector3& v) { return {v.x, v.y, v.z}; }
}  // namespace

Placement PlacementOf(const Engine::ObjectTemplate& iconTemplate) {
  Placement placement;
  ReadVector(*iconTemplate.data, "localPosition", placement.localPosition);
  ReadVector(*iconTemplate.data, "localScale", placement.localScale);
  return placement;
}

void Write(Engine::ObjectTemplate& iconTemplate, const Placement& placement) {
  (*iconTemplate.data)["localPosition"] = ToJson(placement.localPosition);
  (*iconTemplate.data)["localScale"] = ToJson(placement.localScale);
}

}  // namespace IconTemplateData
