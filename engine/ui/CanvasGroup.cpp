#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"

namespace Engine {

CanvasGroup::State CanvasGroup::Apply(State above) const {
  if (!Enabled()) return above;
  above.alpha *= Math::Clamp01(alpha);
  above.interactable = above.interactable && interactable;
  above.blocksRaycasts = above.blocksRaycasts && blocksRaycasts;
  return above;
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject& object) {
  State state;
  for (const Transform* t = &object.transform(); t; t = t->Parent())
    for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) state = group->Apply(state);
  return state;
}

}  // namespace Engine
