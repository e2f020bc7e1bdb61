#include "app/snackasaurus/screenshot/UiLookup.hpp"

#include <sstream>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEventSystem.hpp"

namespace App {

namespace {

// Below this opacity a player sees nothing there.
constexpr float VisibleAlpha = 0.01f;

std::vector<std::string> Steps(const std::string& name) {
  std::vector<std::string> steps;
  std::istringstream in(name);
  for (std::string step; std::getline(in, step, '/');)
    if (!step.empty()) steps.push_back(step);
  return steps;
}

bool Matches(const Engine::GameObject& object, const std::vector<std::string>& steps) {
  if (steps.empty() || object.name != steps.back()) return false;
  std::size_t next = steps.size() - 1;  // the step still to find among the ancestors, plus one
  for (const Engine::Transform* t = object.transform().Parent(); t && next > 0; t = t->Parent())
    if (t->gameObject().name == steps[next - 1]) --next;
  return next == 0;
}

// Why a matching object is not shown, or empty when it is.
std::string NotShownBecause(Engine::GameObject& object) {
  if (!object.IsAlive()) return "is being destroyed";
  if (!object.ActiveInHierarchy()) return "is inactive";
  auto* rect = object.GetComponent<Engine::RectTransform>();
  if (!rect) return "is not a UI object";
  const Engine::Rect r = rect->GetScreenRect();
  if (r.width < 1.0f || r.height < 1.0f) return "has no size on screen";
  if (r.xMax() <= 0.0f || r.yMax() <= 0.0f || r.xMin() >= static_cast<float>(Engine::Screen::Width()) ||
      r.yMin() >= static_cast<float>(Engine::Screen::Height()))
    return "is off the screen";
  if (Engine::CanvasGroup::StateOf(object).alpha < VisibleAlpha) return "is faded out";
  // A panel's own object stays put while its content comes and goes: what counts is something drawn.
  bool drawn = false;
  for (Engine::Graphic* graphic : object.GetComponentsInChildren<Engine::Graphic>())
    drawn = drawn || (graphic->Enabled() && graphic->color.a >= VisibleAlpha &&
                      Engine::CanvasGroup::StateOf(graphic->gameObject()).alpha >= VisibleAlpha);
  if (!drawn) return "shows nothing";
  return {};
}

}  // namespace

Engine::GameObject* FindShownUi(const Engine::Scene& scene, const std::string& name, std::string& why) {
  const std::vector<std::string> steps = Steps(name);
  std::string firstReason;
  for (const auto& owned : scene.Objects()) {
    Engine::GameObject& object = *owned;
    if (!Matches(object, steps)) continue;
    const std::string reason = NotShownBecause(object);
    if (reason.empty()) return &object;
    if (firstReason.empty()) firstReason = reason;
  }
  why = firstReason.empty() ? "no object named '" + name + "'" : "'" + name + "' is not shown: it " + firstReason;
  return nullptr;
}

std::optional<Engine::Vector2> PressPointOfUi(Engine::Scene& scene, const std::string& name, std::string& why) {
  Engine::GameObject* object = FindShownUi(scene, name, why);
  if (!object) return std::nullopt;
  auto* own = object->GetComponentInParent<Engine::Selectable>();
  if (!own) {
    why = "'" + name + "' is not pressable: it is not a control";
    return std::nullopt;
  }
  const Engine::Vector2 centre = object->GetComponent<Engine::RectTransform>()->GetScreenRect().Center();
  auto* events = scene.GetSystem<Engine::UIEventSystem>();
  if (!events) {
    why = "the scene takes no UI touches";
    return std::nullopt;
  }
  Engine::Selectable* reached = events->ControlAt(centre);
  if (reached != own) {
    why = "'" + name + "' is not pressable: its centre is covered by " +
          (reached ? "'" + reached->gameObject().name + "'" : std::string("UI that is not a control"));
    return std::nullopt;
  }
  if (!own->IsInteractable()) {
    why = "'" + name + "' is not pressable now: it is greyed out";
    return std::nullopt;
  }
  return centre;
}

}  // namespace App
