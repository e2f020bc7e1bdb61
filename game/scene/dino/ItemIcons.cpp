#include "game/scene/dino/ItemIcons.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/gameplay/hint/IconTemplateData.hpp"
#include "game/gameplay/items/ItemType.hpp"
#include "game/scene/ItemTemplates.hpp"

namespace {
Engine::Image& Disc(Engine::RectTransform& rect, Engine::Color color) {
  auto* image = rect.gameObject().AddComponent<Engine::Image>();
  image->shape = Engine::ImageShape::Circle;
  image->color = color;
  image->raycastTarget = false;
  return *image;
}

Engine::ObjectTemplatePtr Icon(ItemType kind, float baseSize, const char* suffix) {
  const ItemShape shape = ItemShapeOf(kind);
  const float size = baseSize * (0.75f + 0.25f * shape.radius / ItemShapeOf(ItemType::Pie).radius);
  Engine::ObjectTemplate icon;
  icon.name = std::string(ToString(kind)) + suffix;
  icon.build = [shape, size](Engine::GameObject& object) {
    auto* rect = object.AddComponent<Engine::RectTransform>();
    rect->Pin(Engine::Vector2(0.5f), Engine::Vector2(size));
    Disc(*rect, shape.color);
    Engine::RectTransform& filling = Engine::UI::CreateElement(object.scene(), "Filling", object.transform());
    filling.Pin(Engine::Vector2(0.5f), Engine::Vector2(size * 0.55f), Engine::Vector2(0.0f, size * 0.06f));
    Disc(filling, Engine::Lerp(shape.color, Engine::Color::White(), 0.45f));
  };
  IconTemplateData::Write(icon, {});
  return std::make_shared<const Engine::ObjectTemplate>(std::move(icon));
}

std::vector<Engine::ObjectTemplatePtr> Icons(float baseSize, const char* suffix) {
  std::vector<Engine::ObjectTemplatePtr> icons;
  for (ItemType kind : AllItemTypes) icons.push_back(Icon(kind, baseSize, suffix));
  return icons;
}
}  // namespace

std::vector<Engine::ObjectTemplatePtr> MakeItemIconTemplates() { return Icons(150.0f, " Icon"); }
std::vector<Engine::ObjectTemplatePtr> MakeRecipeIconTemplates() { return Icons(130.0f, " Recipe Icon"); }
