#pragma once
#include "engine/core/Component.hpp"

namespace Engine {

class GameObject;

// Opacity and touch handling for an object and everything below it. Groups nest: opacities
// multiply, and a child can neither take touches nor be interacted with when a group above it
// forbids it. A disabled group component has no effect.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;          // opacity, 0..1, multiplies every graphic below
  bool interactable = true;    // controls below react to presses
  bool blocksRaycasts = true;  // the touch flag: graphics below are hit by touches at all

  // The combined effect of every enabled group on `object` and above it.
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State StateOf(const GameObject& object);
  // Adds this group's effect to a state gathered from above.
  State Apply(State above) const;
};

}  // namespace Engine
