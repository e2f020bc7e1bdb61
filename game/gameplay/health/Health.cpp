#include "game/gameplay/health/Health.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Slider.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"

void Health::Awake() {
  Orvel::Event<LevelSpawned>::AddListener(this, &Health::OnLevelSpawned);
  Orvel::Event<Eat>::AddListener(this, &Health::OnEat);
  Orvel::Event<TouchingDino>::AddListener(this, &Health::OnTouchingDino);
  Orvel::Event<DinoRevived>::AddListener(this, &Health::OnDinoRevived);
}

void Health::OnDestroy() {
  Orvel::Event<LevelSpawned>::RemoveListener(this, &Health::OnLevelSpawned);
  Orvel::Event<Eat>::RemoveListener(this, &Health::OnEat);
  Orvel::Event<TouchingDino>::RemoveListener(this, &Health::OnTouchingDino);
  Orvel::Event<DinoRevived>::RemoveListener(this, &Health::OnDinoRevived);
}

void Health::Add(float amount) {
  if (healthSlider) healthSlider->SetValue(healthSlider->Value() + amount);
}

void Health::OnLevelSpawned(const LevelSpawned& e) {
  touchTime = 0.0f;
  if (healthSlider) healthSlider->SetValue(1.0f);
  // The definition's own type: a health level with a shot count still shows its bar.
  gameObject().SetActive(e.CustomLevel && e.CustomLevel->gameType == GameType::WithHealth);
}

void Health::Update() {
  if (touchTime > 0.0f) {
    touchTime -= Engine::Time::DeltaTime();
  } else {
    touchTime = 0.0f;
  }
  const Game* game = Game::Instance();
  const float rate = game ? game->healthReductionRate : 1.0f;
  Add(Engine::Time::DeltaTime() / -DrainSeconds * rate);
}

void Health::OnEat(const Eat&) {
  const Game* game = Game::Instance();
  const int percent = game ? game->healthRecoveryPercentage : 25;
  Add(static_cast<float>(percent) * 0.01f);
}

void Health::OnTouchingDino(const TouchingDino&) {
  if (touchTime == 0.0f) {
    touchTime = TouchCooldown;
    isTouchHeal = true;
    Add(TouchHeal);
  } else {
    isTouchHeal = false;
  }
}

void Health::OnDinoRevived(const DinoRevived& e) { Add(e.Health); }

void Health::OnValueChanged(float value) {
  if (value == 0.0f) HealthIsOver().Invoke();
}
