#include "engine/core/TemplateData.hpp"

#include <nlohmann/json.hpp>

namespace Engine {

TemplateData::TemplateData() : json_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
TemplateData::TemplateData(const TemplateData& other) : json_(std::make_unique<nlohmann::json>(*other.json_)) {}
// A moved-from value is an empty object again, never a null pointer.
TemplateData::TemplateData(TemplateData&& other) noexcept : TemplateData() { json_.swap(other.json_); }
TemplateData& TemplateData::operator=(const TemplateData& other) {
  *json_ = *other.json_;
  return *this;
}
TemplateData& TemplateData::operator=(TemplateData&& other) noexcept {
  json_.swap(other.json_);
  return *this;
}
TemplateData::~TemplateData() = default;

TemplateData& TemplateData::operator=(const nlohmann::json& value) {
  *json_ = value;
  return *this;
}

}  // namespace Engine
