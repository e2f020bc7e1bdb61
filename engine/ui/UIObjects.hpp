#pragma once
#include <string>

#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {

// A root object with a Canvas (reference 1080 × 1920, matching the width) and a RectTransform
// that stands for the whole canvas (for code converting screen points into canvas units).
inline Canvas& CreateCanvas(Scene& scene, std::string name = "Canvas", int sortingOrder = 0) {
  GameObject& object = scene.CreateObject(std::move(name));
  Canvas* canvas = object.AddComponent<Canvas>();
  object.AddComponent<RectTransform>();
  canvas->sortingOrder = sortingOrder;
  return *canvas;
}

// An object with a RectTransform below `parent` (a canvas or another element).
inline RectTransform& CreateElement(Scene& scene, std::string name, Transform& parent) {
  GameObject& object = scene.CreateObject(std::move(name), &parent);
  return *object.AddComponent<RectTransform>();
}

}  // namespace Engine::UI
