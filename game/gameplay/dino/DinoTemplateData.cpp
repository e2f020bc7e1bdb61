#include "game/gameplay/dino/DinoTemplateData.hpp"

#include <nlohmann/json.hpp>

namespace DinoTemplateData {
namespace {
bool ReadFloats(const nlohmann::json& data, const char* key, float* out, size_t count) {
  const auto it = data.find(key);
  if (it == data.end() || !it->is_array() || it->size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!(*it)[i].is_number()) return false;
    out[i] = (*it)[i].get<float>();
  }
  return true;
}
}  // namespace

Pose PoseOf(const Engine::ObjectTemplate& dinoTemplate) {
  Pose pose;
  if (!dinoTemplate.data->is_object()) return pose;
  float p[3], r[4];
  if (ReadFloats(*dinoTemplate.data, "position", p, 3)) pose.position = Engine::Vector3(p[0], p[1], p[2]);
  if (ReadFloats(*dinoTemplate.data, "rotation", r, 4))
    pose.rotation = glm::normalize(Engine::Quaternion(r[0], r[1], r[2], r[3]));
  return pose;
}

void Write(Engine::ObjectTemplate& dinoTemplate, const Pose& pose) {
  (*dinoTemplate.data)["position"] = {pose.position.x, pose.position.y, pose.position.z};
  (*dinoTemplate.data)["rotation"] = {pose.rotation.w, pose.rotation.x, pose.rotation.y, pose.rotation.z};
}

}  // namespace DinoTemplateData
