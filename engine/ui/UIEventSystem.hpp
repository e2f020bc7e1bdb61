#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SceneSystem.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine {

class Canvas;
class Graphic;

// Hands the primary pointer to the UI once per frame, and answers "is this point over UI?" for
// the rest of the game (it installs Input::SetUiHitTest for as long as it lives).
//
// Add it after the InputSystem, so it reads the pointer latched for this frame:
//   scene.AddSystem<InputSystem>();  scene.AddSystem<UIEventSystem>(scene);
//
// A press goes to the control of the topmost graphic under the pointer (see RaycastUI): the
// nearest Selectable on that graphic's object or above it. Only an interactable control takes the
// press; a press on any other UI is swallowed. While the pointer is held the pressed control hears
// drags; on release it hears the release, and a click when the release is over the same control
// and it is still interactable.
class UIEventSystem : public SceneSystem {
 public:
  explicit UIEventSystem(Scene& scene);
  ~UIEventSystem() override;
  UIEventSystem(const UIEventSystem&) = delete;
  UIEventSystem& operator=(const UIEventSystem&) = delete;

  void BeginFrame(Scene& scene) override;

  // Whether a touch at this screen point would hit some UI graphic (it need not be a control).
  bool IsPointerOverUI(Vector2 screenPoint) const;
  // The topmost graphic taking a touch at the point, or null.
  Graphic* RaycastTop(Vector2 screenPoint) const;
  // The control that a touch at the point would press (interactable or not), or null.
  Selectable* ControlAt(Vector2 screenPoint) const;
  // The control holding the current press, or null.
  Selectable* PressedControl() const { return pressed_.Get(); }

 private:
  Scene* scene_;
  Ref<Selectable> pressed_;
  PointerEvent event_;
  std::vector<Canvas*> roots_;  // the frame's root canvases, storage kept between frames
};

}  // namespace Engine
