#include "game/screens/level/FirstPlayGuide.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/items/Item.hpp"

namespace {
// The food waiting in front, landed, not yet let go.
const Item* WaitingFood() {
  const Game* game = Game::Instance();
  if (!game) return nullptr;
  for (const auto& ref : game->items) {
    const Engine::GameObject* object = ref.Get();
    const Item* item = object && object->IsAlive() ? object->GetComponent<Item>() : nullptr;
    if (item && item->isShotItem && !item->isStopDrag && item->isOnFloor) return item;
  }
  return nullptr;
}

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void FirstPlayGuide::Awake() {
  Orvel::Event<LevelStarted>::AddListener(this, &FirstPlayGuide::OnLevelStarted);
  Orvel::Event<LevelFinished>::AddListener(this, &FirstPlayGuide::OnLevelFinished);
  Orvel::Event<StopDrag>::AddListener(this, &FirstPlayGuide::OnStopDrag);
  if (hand) hand->gameObject().SetActive(false);
}

void FirstPlayGuide::OnDestroy() {
  Orvel::Event<LevelStarted>::RemoveListener(this, &FirstPlayGuide::OnLevelStarted);
  Orvel::Event<LevelFinished>::RemoveListener(this, &FirstPlayGuide::OnLevelFinished);
  Orvel::Event<StopDrag>::RemoveListener(this, &FirstPlayGuide::OnStopDrag);
}

void FirstPlayGuide::OnLevelStarted(const LevelStarted&) {
  // The saved index is the level being played (the summary advances it only after a win).
  if (launched || GameState::Default().Get<LevelIndexSavable>()->Value() != 0 || !hand) return;
  guiding = true;
  clock = 0.0f;
}

void FirstPlayGuide::OnLevelFinished(const LevelFinished&) { Stop(); }

void FirstPlayGuide::OnStopDrag(const StopDrag&) {
  launched = true;
  Stop();
}

void FirstPlayGuide::Stop() {
  guiding = false;
  if (hand) hand->gameObject().SetActive(false);
}

void FirstPlayGuide::Update() {
  if (!guiding || !hand || !canvasRect) return;
  const Item* food = WaitingFood();
  const Engine::Camera* camera = Engine::Camera::Main();
  Engine::Vector2 at;
  if (!food || !camera) {
    hand->gameObject().SetActive(false);
    return;
  }
  const Engine::Vector3 s = camera->WorldToScreenPoint(food->transform().Position());
  if (!canvasRect->ScreenPointToLocal(Engine::Vector2(s.x, s.y), at)) return;
  hand->gameObject().SetActive(true);
  clock += Engine::Time::UnscaledDeltaTime();
  const float t = std::fmod(clock, cycleSeconds) / cycleSeconds;
  // 0-0.15 comes in and presses, 0.15-0.8 slides right, left and back, 0.8-0.95 lifts off, then rests.
  float x = 0.0f, press = 0.0f, alpha = 0.0f;
  if (t < 0.15f) {
    alpha = Smooth(t / 0.15f);
    press = Smooth(t / 0.15f);
  } else if (t < 0.8f) {
    const float u = (t - 0.15f) / 0.65f;
    x = std::sin(u * 6.2831853f) * slide;
    press = alpha = 1.0f;
  } else if (t < 0.95f) {
    const float u = (t - 0.8f) / 0.15f;
    press = 1.0f - Smooth(u);
    alpha = 1.0f - Smooth(u);
  }
  auto* rect = hand->gameObject().GetComponent<Engine::RectTransform>();
  // The fingertip rests on the food; the hand hangs below it.
  if (rect) rect->SetAnchoredPosition(at + Engine::Vector2(x, -20.0f * press));
  const float scale = 1.0f - 0.12f * press;
  hand->transform().localScale = Engine::Vector3(scale, scale, 1.0f);
  hand->alpha = alpha;
}
