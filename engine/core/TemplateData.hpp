#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace Engine {

// The plain data of an object template, a JSON value (an object unless set otherwise), kept behind
// a pointer so that the many files that see templates need not read the JSON library: only those
// that read or write the data include <nlohmann/json.hpp>. Copies are deep, like the value's.
class TemplateData {
 public:
  TemplateData();  // an empty JSON object
  TemplateData(const TemplateData& other);
  TemplateData(TemplateData&& other) noexcept;
  TemplateData& operator=(const TemplateData& other);
  TemplateData& operator=(TemplateData&& other) noexcept;
  ~TemplateData();

  TemplateData& operator=(const nlohmann::json& value);

  nlohmann::json& operator*() { return *json_; }
  const nlohmann::json& operator*() const { return *json_; }
  nlohmann::json* operator->() { return json_.get(); }
  const nlohmann::json* operator->() const { return json_.get(); }

 private:
  std::unique_ptr<nlohmann::json> json_;
};

}  // namespace Engine
