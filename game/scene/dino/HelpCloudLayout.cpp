#include "game/scene/dino/HelpCloudLayout.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/gameplay/hint/HelpCloud.hpp"
#include "game/gameplay/hint/HelpCloudAnimation.hpp"
#include "game/scene/dino/HintClips.hpp"
#include "game/ui/AnimationManager.hpp"

namespace {
using Engine::Vector2;
namespace P = HelpCloudPlacement;

Engine::RectTransform& Element(Engine::Scene& scene, const char* name, Engine::Transform& parent, Vector2 size,
                               Vector2 position, Vector2 anchor = Vector2(0.5f)) {
  Engine::RectTransform& rect = Engine::UI::CreateElement(scene, name, parent);
  rect.Pin(anchor, size, position);
  return rect;
}

void Shape(Engine::Scene& scene, const char* name, Engine::Transform& parent, Vector2 size, Vector2 position,
           Engine::Color color, Engine::ImageShape shape = Engine::ImageShape::Circle) {
  auto* image = Element(scene, name, parent, size, position).gameObject().AddComponent<Engine::Image>();
  image->shape = shape;
  image->cornerRadius = std::min(size.x, size.y) * 0.5f;
  image->color = color;
  image->raycastTarget = false;
}

// A group shown and hidden by its own AnimationManager; the group's first frame is its hidden pose.
AnimationManager& Group(Engine::Scene& scene, const char* name, Engine::Transform& parent) {
  Engine::RectTransform& rect = Element(scene, name, parent, Vector2(P::Width, P::Height), Vector2(0.0f));
  Engine::GameObject& object = rect.gameObject();
  auto* group = object.AddComponent<Engine::CanvasGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  object.transform().localScale = Engine::Vector3(0.0f, 0.0f, 1.0f);
  auto* animator = object.AddComponent<Engine::Animator>();
  animator->controller = HintGroupController();
  auto* manager = object.AddComponent<AnimationManager>();
  manager->animator = animator;
  return *manager;
}
}  // namespace

HelpCloud& BuildHelpCloud(Engine::Scene& scene, Engine::Transform& canvas) {
  Engine::RectTransform& cloudRect =
      Element(scene, "HelpCloud", canvas, Vector2(P::Width, P::Height), Vector2(P::X, P::Y), Vector2(0.5f, 1.0f));
  Engine::GameObject& cloud = cloudRect.gameObject();
  cloud.transform().localScale = Engine::Vector3(0.0f, 0.0f, 1.0f);
  auto* cloudGroup = cloud.AddComponent<Engine::CanvasGroup>();
  cloudGroup->alpha = 0.0f;
  cloudGroup->blocksRaycasts = false;

  const Engine::Color white = Engine::Color::White(), shade = Engine::Color::Hex(0xE4EEF7);
  // Thought bubbles rising from the dinosaur's head, on its right (clear of its snout), up to the cloud.
  Shape(scene, "Bubble1", cloud.transform(), Vector2(34.0f), Vector2(-330.0f, -62.0f), white);
  Shape(scene, "Bubble2", cloud.transform(), Vector2(54.0f), Vector2(-252.0f, -76.0f), white);
  Shape(scene, "PuffShade", cloud.transform(), Vector2(336.0f, 168.0f), Vector2(5.0f, -12.0f), shade,
        Engine::ImageShape::RoundedRectangle);
  Shape(scene, "PuffLeft", cloud.transform(), Vector2(160.0f), Vector2(-101.0f, -8.0f), white);
  Shape(scene, "PuffRight", cloud.transform(), Vector2(168.0f), Vector2(101.0f, -4.0f), white);
  Shape(scene, "PuffTop", cloud.transform(), Vector2(193.0f), Vector2(0.0f, 33.0f), white);
  Shape(scene, "PuffBody", cloud.transform(), Vector2(328.0f, 160.0f), Vector2(0.0f, -17.0f), white,
        Engine::ImageShape::RoundedRectangle);

  AnimationManager& target = Group(scene, "Target", cloud.transform());
  Engine::RectTransform& targetHolder =
      Element(scene, "TargetHolder", target.transform(), Vector2(160.0f), Vector2(P::TargetX, P::TargetY));

  AnimationManager& tutorial = Group(scene, "Tutorial", cloud.transform());
  Engine::RectTransform& item1 = Element(scene, "Item1", tutorial.transform(), Vector2(80.0f), Vector2(-118.0f, 0.0f));
  Engine::RectTransform& item2 = Element(scene, "Item2", tutorial.transform(), Vector2(80.0f), Vector2(-17.0f, 0.0f));
  Engine::RectTransform& result = Element(scene, "Result", tutorial.transform(), Vector2(90.0f), Vector2(109.0f, 0.0f));
  const Engine::Color ink = Engine::Color::Hex(0x4A2F1B);
  const auto bar = Engine::ImageShape::RoundedRectangle;
  Shape(scene, "PlusH", tutorial.transform(), Vector2(30.0f, 9.0f), Vector2(-67.0f, 0.0f), ink, bar);
  Shape(scene, "PlusV", tutorial.transform(), Vector2(9.0f, 30.0f), Vector2(-67.0f, 0.0f), ink, bar);
  Shape(scene, "EqualsTop", tutorial.transform(), Vector2(30.0f, 8.0f), Vector2(42.0f, 8.0f), ink, bar);
  Shape(scene, "EqualsBottom", tutorial.transform(), Vector2(30.0f, 8.0f), Vector2(42.0f, -8.0f), ink, bar);

  auto* animator = cloud.AddComponent<Engine::Animator>();
  animator->controller = HelpCloudController();
  auto* animation = cloud.AddComponent<HelpCloudAnimation>();
  animation->animator = animator;

  auto* help = cloud.AddComponent<HelpCloud>();
  help->parent = &targetHolder.transform();
  help->item1Parent = &item1.transform();
  help->item2Parent = &item2.transform();
  help->resultParent = &result.transform();
  help->animation = animation;
  help->tutorial = &tutorial;
  help->target = &target;
  return *help;
}
