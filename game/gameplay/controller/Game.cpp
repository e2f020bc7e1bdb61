#include "game/gameplay/controller/Game.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/controller/FeedbackEventManager.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"
#include "game/gameplay/spawner/ItemsSpawner.hpp"

namespace {
// The table counts as settled once no item moves faster than this.
constexpr float SettledSpeed = 0.001f;
// Half-second waits the game-over check grants the table after the last shot.
constexpr int SettleWaits = 8;

void Feedback(FeedbackEventType type, std::optional<Engine::Vector3> position) {
  if (auto* feedback = FeedbackEventManager::Instance()) feedback->PlayFeedback(type, position);
}
}  // namespace

void Game::Awake() {
  if (isTapUi && tapIcon) tapIcon->SetActive(true);
  state = DinoGameState::WaitingStart;
  Orvel::Event<LevelSpawned>::AddListener(this, &Game::OnLevelSpawned);
  Orvel::Event<StopDrag>::AddListener(this, &Game::OnStopDrag);
  Orvel::Event<SpawnItem>::AddListener(this, &Game::OnSpawnItem);
  Orvel::Event<MergeItems>::AddListener(this, &Game::OnMergeItems);
  Orvel::Event<LevelStarted>::AddListener(this, &Game::OnLevelStarted);
  Orvel::Event<HealthIsOver>::AddListener(this, &Game::OnHealthIsOver);
  Orvel::Event<MovesAdded>::AddListener(this, &Game::OnMovesAdded);
  Orvel::Event<DinoRevived>::AddListener(this, &Game::OnDinoRevived);
}

void Game::OnDestroy() {
  Orvel::Event<LevelSpawned>::RemoveListener(this, &Game::OnLevelSpawned);
  Orvel::Event<StopDrag>::RemoveListener(this, &Game::OnStopDrag);
  Orvel::Event<SpawnItem>::RemoveListener(this, &Game::OnSpawnItem);
  Orvel::Event<MergeItems>::RemoveListener(this, &Game::OnMergeItems);
  Orvel::Event<LevelStarted>::RemoveListener(this, &Game::OnLevelStarted);
  Orvel::Event<HealthIsOver>::RemoveListener(this, &Game::OnHealthIsOver);
  Orvel::Event<MovesAdded>::RemoveListener(this, &Game::OnMovesAdded);
  Orvel::Event<DinoRevived>::RemoveListener(this, &Game::OnDinoRevived);
}

// ---- item list ------------------------------------------------------------------------------

void Game::DestroyAllItems() {
  std::vector<Engine::Ref<Engine::GameObject>> inPlay;
  inPlay.swap(items);
  for (auto& ref : inPlay)
    if (Engine::GameObject* object = ref.Get(); object && object->IsAlive()) object->scene().Destroy(*object);
}

void Game::DestroyItem(Engine::GameObject& item) {
  items.erase(std::remove_if(items.begin(), items.end(), [&](const auto& ref) { return ref.Get() == &item; }),
              items.end());
  item.scene().Destroy(item);
}

Engine::GameObject* Game::HasTargetItem(int itemId, int instanceId) const {
  for (const auto& ref : items) {
    Engine::GameObject* object = ref.Get();
    if (!object || !object->IsAlive() || object->GetInstanceID() == instanceId) continue;
    const Item* item = object->GetComponent<Item>();
    if (item && static_cast<int>(item->id) == itemId && !item->isShotItem) return object;
  }
  return nullptr;
}

bool Game::AnyItemMoving() const {
  for (const auto& ref : items) {
    Engine::GameObject* object = ref.Get();
    if (!object || !object->IsAlive()) continue;
    if (const auto* body = object->GetComponent<Engine::Rigidbody>();
        body && glm::length(body->Velocity()) > SettledSpeed)
      return true;
  }
  return false;
}

// ---- level flow -----------------------------------------------------------------------------

void Game::OnLevelSpawned(const LevelSpawned& e) {
  const CustomLevel& definition = *e.CustomLevel;
  // A routine of the previous level (a settle check, a pending result) must not report into this one.
  StopAllRoutines();
  Engine::Time::SetTimeScale(1.0f);
  state = DinoGameState::WaitingStart;
  isGameWin = false;
  isGameOver = false;
  totalScore = 0;
  gameType = definition.gameType;
  lastMergedItemId = 0;
  spawnType = definition.spawnType;
  levelIndex = GameState::Default().Get<LevelIndexSavable>()->Value();
  if (definition.numberOfShots == -1) {
    isShotsCountMechanics = false;
  } else {
    gameType = GameType::WihtShots;
  }
  shotsCount = definition.numberOfShots;
  numberItemsToWin = definition.numberItemsToWin;
  itemToWin = definition.itemToWin;
}

void Game::OnLevelStarted(const LevelStarted&) { state = DinoGameState::InProcess; }
void Game::OnDinoRevived(const DinoRevived&) { state = DinoGameState::InProcess; }

void Game::OnMovesAdded(const MovesAdded& e) {
  state = DinoGameState::InProcess;
  shotsCount = e.Moves;
  ChangeNumberShots(e.Moves).Invoke();
}

void Game::OnSpawnItem(const SpawnItem& e) {
  if (e.Item) items.emplace_back(&e.Item->gameObject());
}

// ---- merges and the goal --------------------------------------------------------------------

void Game::OnMergeItems(const MergeItems& e) {
  comboMultiplier += 1;
  ComboMultiplierChanged(comboMultiplier).Invoke();
  const int points = comboMultiplier >= 2 ? 10 * e.NextId * comboMultiplier : 10 * e.NextId;
  totalScore += points;
  ScoreAdded(points, totalScore, e.Position).Invoke();
  endCounter = 0;
  CheckGoal(e.NextId, e.Position);
  if (e.NextId > lastMergedItemId) {
    lastMergedItemId = e.NextId;
    NextItemSpawned(e.NextId).Invoke();
  }
}

void Game::CheckGoal(int nextId, const Engine::Vector3& position) {
  if (nextId != static_cast<int>(itemToWin)) {
    Feedback(FeedbackEventType::NormalMerge, position);
    if (spawner) spawner->SpawnNewItem(nextId, position, true);
    return;
  }
  numberItemsToWin -= 1;
  if (spawner) spawner->SpawnWinItem(nextId, position, false);
  ChangeNumberItemsToWin(numberItemsToWin).Invoke();
  if (numberItemsToWin == 0) {
    state = DinoGameState::GameWin;
    isGameWin = true;
    LevelWin().Invoke();
    if (confetti) confetti->Play();
    StartRoutine(WinAfterTime());
  }
}

Engine::Routine Game::WinAfterTime() {
  co_await Engine::WaitForSeconds(SummaryShowTime);
  if (state != DinoGameState::WaitingStart) LevelFinished(levelIndex, LevelResult::Completed, totalScore).Invoke();
}

// ---- shots and losses -----------------------------------------------------------------------

void Game::OnStopDrag(const StopDrag& e) {
  shotsCount -= 1;
  Feedback(FeedbackEventType::Shoot, e.Rb ? std::optional(e.Rb->Position()) : std::nullopt);
  if (shotsCount < 0) return;
  ChangeNumberShots(shotsCount).Invoke();
  if (shotsCount == 0) StartRoutine(CheckGameOver());
}

Engine::Routine Game::CheckGameOver() {
  endCounter = 0;
  co_await Engine::WaitForFixedUpdate();
  while (endCounter != SettleWaits && AnyItemMoving()) {
    if (isGameWin) co_return;
    co_await Engine::WaitForSeconds(0.5f);
    endCounter += 1;
  }
  if (state != DinoGameState::InProcess) co_return;
  state = DinoGameState::GameOver;
  isGameOver = true;
  LevelLoss().Invoke();
  co_await Engine::WaitForSeconds(1.5f);
  LevelFinished(levelIndex, LevelResult::Failed, totalScore).Invoke();
}

void Game::OnHealthIsOver(const HealthIsOver&) {
  if (gameType != GameType::WithHealth || state != DinoGameState::InProcess) return;
  StartRoutine(HealthGameOver());
}

Engine::Routine Game::HealthGameOver() {
  state = DinoGameState::GameOver;
  LevelLoss().Invoke();
  co_await Engine::WaitForSeconds(1.5f);
  LevelFinished(levelIndex, LevelResult::Failed, totalScore).Invoke();
}
