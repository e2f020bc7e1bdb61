#include "game/screens/level/TablePause.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/framework/events/Records.hpp"

void TablePause::Awake() { Orvel::Event<PauseToggled>::AddListener(this, &TablePause::OnPauseToggled); }

void TablePause::OnDestroy() { Orvel::Event<PauseToggled>::RemoveListener(this, &TablePause::OnPauseToggled); }

void TablePause::OnPauseToggled(const PauseToggled& record) {
  if (record.IsPaused == isPaused) return;  // a second pause must not overwrite the saved motion
  isPaused = record.IsPaused;
  if (isPaused)
    Freeze();
  else
    Resume();
}

void TablePause::Freeze() {
  for (Engine::Rigidbody* body : scene().FindObjectsOfType<Engine::Rigidbody>()) {
    if (!body->IsActiveAndEnabled() || body->isKinematic) continue;
    bodies.push_back({body, body->Velocity(), body->AngularVelocity()});
    body->isKinematic = true;
  }
  for (Engine::Animator* animator : scene().FindObjectsOfType<Engine::Animator>()) {
    // UI animators (panels, buttons) keep playing over the frozen table.
    if (animator->gameObject().GetComponentInParent<Engine::RectTransform>()) continue;
    animators.push_back({animator, animator->speed});
    animator->speed = 0.0f;
  }
}

void TablePause::Resume() {
  for (const FrozenBody& frozen : bodies) {
    Engine::Rigidbody* body = frozen.body.Get();
    if (!body || !body->IsAlive()) continue;  // destroyed meanwhile (the transition clears the table)
    body->isKinematic = false;
    body->SetVelocity(frozen.velocity);
    body->SetAngularVelocity(frozen.angularVelocity);
  }
  for (const FrozenAnimator& frozen : animators)
    if (Engine::Animator* animator = frozen.animator.Get(); animator && animator->IsAlive())
      animator->speed = frozen.speed;
  bodies.clear();
  animators.clear();
}
