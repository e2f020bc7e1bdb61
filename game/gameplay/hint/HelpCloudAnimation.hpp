#pragma once
#include "engine/core/Component.hpp"

namespace Engine {
class Animator;
}

// Shows and hides the hint cloud through its animator's integer parameter "id": 1 shows it (after the
// controller's cloudShowTime), 2 hides it. The cloud's show clip calls HelpCloud::StartShowAnimation
// once it has appeared.
class HelpCloudAnimation : public Engine::Component {
 public:
  static constexpr const char* Parameter = "id";
  static constexpr int ShowId = 1;
  static constexpr int HideId = 2;

  Engine::Animator* animator = nullptr;
  bool isHide = true;

  // Only while hidden: the cloud appears cloudShowTime seconds later.
  void Show();
  // Only while shown (or about to be): hides it now; a show still waiting for its delay is dropped.
  void Hide();

 private:
  void ShowAfterTime();
};
