#include "game/scene/dino/ItemIcons.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/gameplay/hint/IconTemplateData.hpp"
#include "game/gameplay/items/ItemType.hpp"
#include "game/scene/ItemTemplates.hpp"
#include "game/scene/look/FoodMeshes.hpp"

namespace {
using Engine::Color;
using Engine::Vector2;

struct Look {
  Color base, top, accent;
  Engine::ImageShape outline;  // the food's outline seen from the front and above
  float topShare;              // the top's size within the outline
  bool hole;                   // a hole in the middle (the donut)
};

Look LookOf(ItemType kind) {
  const Color top = FoodTopColour(kind);
  using S = Engine::ImageShape;
  switch (kind) {
    case ItemType::Cookie: return {Color::Hex(0xB9782A), top, Color::Hex(0x3B2314), S::Circle, 0.8f, false};
    case ItemType::Muffin: return {Color::Hex(0xF2E4C4), top, Color::Hex(0x3B2314), S::Circle, 0.75f, false};
    case ItemType::CupCake: return {Color::Hex(0xF2E4C4), top, Color::Hex(0xD7263D), S::Circle, 0.75f, false};
    case ItemType::Donut: return {Color::Hex(0xDB9A55), top, Color::Hex(0x35A99B), S::Circle, 0.8f, true};
    case ItemType::Pancake: return {Color::Hex(0xDB9A55), top, Color::Hex(0xFFE57A), S::Circle, 0.7f, false};
    case ItemType::Waffle: return {Color::Hex(0xB9782A), top, Color::Hex(0x8A5A1E), S::RoundedRectangle, 0.8f, false};
    case ItemType::BlueberryCheesecake:
      return {Color::Hex(0xB5763C), top, Color::Hex(0x2E2470), S::Circle, 0.8f, false};
    case ItemType::PieceOfCake:
      return {Color::Hex(0x5E3220), top, Color::Hex(0xD7263D), S::RoundedRectangle, 0.8f, false};
    case ItemType::Pie: return {Color::Hex(0xC98442), top, Color::Hex(0xB3202F), S::Circle, 0.8f, false};
  }
  return {top, top, top, S::Circle, 0.8f, false};
}

Engine::Image& Picture(Engine::RectTransform& rect, Color color, Engine::ImageShape shape) {
  auto* image = rect.gameObject().AddComponent<Engine::Image>();
  image->shape = shape;
  image->cornerRadius = std::min(rect.SizeDelta().x, rect.SizeDelta().y) * 0.22f;
  image->color = color;
  image->raycastTarget = false;
  return *image;
}

Engine::GameObject& Part(Engine::GameObject& icon, const char* name, Vector2 size, Vector2 at, Color color,
                         Engine::ImageShape shape) {
  Engine::RectTransform& rect = Engine::UI::CreateElement(icon.scene(), name, icon.transform());
  rect.Pin(Vector2(0.5f), size, at);
  Picture(rect, color, shape);
  return rect.gameObject();
}

Engine::ObjectTemplatePtr Icon(ItemType kind, float baseSize, const char* suffix, ModelPictureSlot slot) {
  const ItemShape shape = ItemShapeOf(kind);
  const float size = baseSize * (0.75f + 0.25f * shape.radius / ItemShapeOf(ItemType::Pie).radius);
  Engine::ObjectTemplate icon;
  icon.name = std::string(ToString(kind)) + suffix;
  icon.build = [kind, size, slot](Engine::GameObject& object) {
    auto* rect = object.AddComponent<Engine::RectTransform>();
    rect->Pin(Vector2(0.5f), Vector2(size));
    const Look look = LookOf(kind);
    // The photograph, once there is one, fills the icon's own image; the drawn picture is its parts.
    Engine::Image& picture = Picture(*rect, look.base, look.outline);
    auto* photo = object.AddComponent<ModelPictureImage>();
    photo->slot = slot;
    photo->image = &picture;
    const float t = size * look.topShare;
    photo->drawn.emplace_back(&Part(object, "Top", Vector2(t), Vector2(0.0f, size * 0.05f), look.top, look.outline));
    if (look.hole) {
      photo->drawn.emplace_back(&Part(object, "Hole", Vector2(size * 0.28f), Vector2(0.0f, size * 0.05f),
                                      Color::Hex(0xFFF8EE), Engine::ImageShape::Circle));
    } else {
      // A touch of the food's own accent: chips, a cherry, sprinkles, butter, berries.
      photo->drawn.emplace_back(&Part(object, "Accent", Vector2(size * 0.2f), Vector2(size * 0.12f, size * 0.12f),
                                      look.accent, Engine::ImageShape::Circle));
    }
  };
  IconTemplateData::Write(icon, {});
  return std::make_shared<const Engine::ObjectTemplate>(std::move(icon));
}

std::vector<Engine::ObjectTemplatePtr> Icons(float baseSize, const char* suffix,
                                             const std::vector<ModelPictureSlot>& slots) {
  std::vector<Engine::ObjectTemplatePtr> icons;
  for (ItemType kind : AllItemTypes) {
    const auto k = static_cast<size_t>(kind);
    icons.push_back(Icon(kind, baseSize, suffix, k < slots.size() ? slots[k] : nullptr));
  }
  return icons;
}

// Just the food's model, for the photograph: no body, no item, nothing that plays.
Engine::ObjectTemplatePtr PhotoModel(ItemType kind) {
  Engine::ObjectTemplate model;
  model.name = std::string(ToString(kind)) + " Photo";
  model.build = [kind](Engine::GameObject& object) {
    auto* renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer->mesh = FoodMesh(kind);
  };
  return std::make_shared<const Engine::ObjectTemplate>(std::move(model));
}
}  // namespace

std::vector<ModelPictureSlot> MakeItemPictureSlots() {
  std::vector<ModelPictureSlot> slots;
  for (size_t i = 0; i < static_cast<size_t>(ItemTypeCount); ++i) slots.push_back(std::make_shared<ModelPicture>());
  return slots;
}

std::vector<Engine::ObjectTemplatePtr> MakeItemIconTemplates(const std::vector<ModelPictureSlot>& slots) {
  return Icons(150.0f, " Icon", slots);
}
std::vector<Engine::ObjectTemplatePtr> MakeRecipeIconTemplates(const std::vector<ModelPictureSlot>& slots) {
  return Icons(150.0f, " Recipe Icon", slots);
}

ModelIconPhotographer& ComposeItemIconPhotographer(Engine::Scene& scene, const std::vector<ModelPictureSlot>& slots) {
  Engine::GameObject& rig = scene.CreateObject("ItemIconPhotographer");
  rig.transform().SetLocalPosition({-400.0f, 0.0f, 0.0f});
  auto* camera = rig.AddComponent<Engine::Camera>();
  camera->fieldOfView = 30.0f;
  camera->backgroundColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
  camera->cullingMask = 1 << Engine::TemplatePhotographer::PhotoLayer;
  Engine::GameObject& stage = scene.CreateObject("Stage", &rig.transform());
  stage.transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
  auto* photographer = rig.AddComponent<ModelIconPhotographer>();
  photographer->renderCamera = camera;
  photographer->stage = &stage;
  for (ItemType kind : AllItemTypes) {
    const auto k = static_cast<size_t>(kind);
    if (k >= slots.size()) break;
    const ItemShape shape = ItemShapeOf(kind);
    // Every food as large as the picture allows, seen from the front and above as on the table.
    const float scale = 0.68f / shape.radius;
    ModelIconPhotographer::Subject subject;
    subject.model = PhotoModel(kind);
    subject.slot = slots[k];
    subject.pose.localScale = Engine::Vector3(scale);
    subject.pose.localRotation = Engine::Math::Euler(-35.0f, 0.0f, 0.0f);
    subject.pose.localPosition = {0.0f, -shape.height * 0.5f * scale, 0.0f};
    photographer->subjects.push_back(std::move(subject));
  }
  return *photographer;
}
