#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/TemplateData.hpp"

namespace Engine {

class GameObject;

// A value that builds an object, plus plain data callers read without building it
// (an item's kind and height, an icon's local position and scale).
struct ObjectTemplate {
  std::string name;
  std::function<void(GameObject&)> build;  // adds components and children to a fresh object
  TemplateData data;                       // a JSON object: `(*data)["kind"]`, `data->find("kind")`
  // Optional: makes ahead what the first build would make and every build shares (meshes), so that
  // the first build costs no more than the next. Needs no scene; any number of calls, any thread.
  std::function<void()> prepare;

  explicit operator bool() const { return static_cast<bool>(build); }
};

using ObjectTemplatePtr = std::shared_ptr<const ObjectTemplate>;

}  // namespace Engine
