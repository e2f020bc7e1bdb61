#include "game/gameplay/hint/HelpCloudAnimation.hpp"

#include "engine/anim/Animator.hpp"
#include "game/gameplay/controller/Game.hpp"

void HelpCloudAnimation::Show() {
  if (!isHide) return;
  const Game* game = Game::Instance();
  InvokeAfter(game ? game->cloudShowTime : 0.3f, [this] { ShowAfterTime(); });
  isHide = false;
}

void HelpCloudAnimation::ShowAfterTime() {
  if (animator) animator->SetInteger(Parameter, ShowId);
}

void HelpCloudAnimation::Hide() {
  if (isHide) return;
  // Otherwise a show still waiting would bring the cloud back while it counts as hidden, and nothing
  // would hide it again.
  CancelInvokes();
  if (animator) animator->SetInteger(Parameter, HideId);
  isHide = true;
}
