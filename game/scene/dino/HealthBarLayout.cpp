#include "game/scene/dino/HealthBarLayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/gameplay/health/Health.hpp"
#include "game/presentation/health/HealthBarFeel.hpp"

namespace {
using Engine::Vector2;

Engine::Image& Picture(Engine::RectTransform& rect, Engine::Color color, Engine::ImageShape shape, float corner) {
  auto* image = rect.gameObject().AddComponent<Engine::Image>();
  image->color = color;
  image->shape = shape;
  image->cornerRadius = corner;
  image->raycastTarget = false;
  return *image;
}
}  // namespace

Health& BuildHealthBar(Engine::Scene& scene, Engine::Transform& parent) {
  namespace P = HealthBarPlacement;
  const auto rounded = Engine::ImageShape::RoundedRectangle;
  Engine::RectTransform& bar = Engine::UI::CreateElement(scene, "HealthBar", parent);
  bar.Pin(Vector2(0.0f, 1.0f), Vector2(P::Width, P::Height), Vector2(P::X, P::Y));
  Picture(bar, Engine::Color::Hex(0x3B2A1E, 0.75f), rounded, P::Height * 0.5f);

  Engine::RectTransform& area = Engine::UI::CreateElement(scene, "Fill Area", bar.transform());
  area.Stretch();
  area.SetOffsetMin(Vector2(8.0f, 8.0f));
  area.SetOffsetMax(Vector2(-8.0f, -8.0f));
  Engine::RectTransform& fill = Engine::UI::CreateElement(scene, "Fill", area.transform());
  fill.Stretch();
  Picture(fill, Engine::Color::Hex(0x5FD35B), rounded, (P::Height - 16.0f) * 0.5f);

  Engine::RectTransform& heart = Engine::UI::CreateElement(scene, "Heart", bar.transform());
  heart.Pin(Vector2(0.0f, 0.5f), Vector2(66.0f), Vector2(-6.0f, 0.0f));
  Picture(heart, Engine::Color::Hex(0xE8463A), Engine::ImageShape::Circle, 0.0f);

  Engine::Image& fillPicture = *fill.gameObject().GetComponent<Engine::Image>();
  auto* slider = bar.gameObject().AddComponent<Engine::Slider>();
  slider->interactable = false;  // health is earned by feeding, not by dragging the bar
  slider->fillRect = &fill;
  slider->SetRange(0.0f, 1.0f);
  auto* health = bar.gameObject().AddComponent<Health>();
  health->healthSlider = slider;
  slider->onValueChanged.AddListener(health, &Health::OnValueChanged);
  slider->SetValueWithoutNotify(1.0f);
  // After the Health, so that it hears a press on the dinosaur once the Health has judged it.
  auto* feel = bar.gameObject().AddComponent<HealthBarFeel>();
  feel->slider = slider;
  feel->fill = &fillPicture;
  return *health;
}
