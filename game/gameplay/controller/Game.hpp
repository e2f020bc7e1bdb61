#pragma once
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Math.hpp"
#include "game/framework/singletons/SceneSingleton.hpp"
#include "game/gameplay/controller/DinoGameState.hpp"
#include "game/gameplay/items/ItemType.hpp"
#include "game/gameplay/levels/GameType.hpp"
#include "game/gameplay/levels/SpawnType.hpp"

struct LevelSpawned;
struct StopDrag;
struct SpawnItem;
struct MergeItems;
struct LevelStarted;
struct HealthIsOver;
struct MovesAdded;
struct DinoRevived;
class ItemDrag;
class ItemsSpawner;
class ItemMoving;
class LevelsManager;
namespace Engine {
class ParticleSystem;
}

// The referee of a level: its state, the items in play, the score and combo, the shot budget and
// the target items still to make. Turns every merge into points and into a new item or a win item,
// and announces the win (LevelWin, then LevelFinished Completed after SummaryShowTime) or the loss
// (LevelLoss, then LevelFinished Failed 1.5 s later).
class Game : public SceneSingleton<Game> {
 public:
  bool isTapUi = false;                   // show tapIcon on creation
  Engine::GameObject* tapIcon = nullptr;  // a tap hint object
  DinoGameState state = DinoGameState::WaitingStart;
  Engine::AnimationCurve timeDilationCurve;   // time scale of a win item's flight, by progress 0..1
  Engine::AnimationCurve scaleDilationCurve;  // a win item's uniform scale, by flight progress
  float cloudShowTime = 0.3f;                 // s before the tutorial hint cloud shows
  float healthReductionRate = 1.0f;           // multiplier of the health drain
  int healthRecoveryPercentage = 25;          // health restored per feeding, percent
  ItemDrag* drag = nullptr;
  ItemsSpawner* spawner = nullptr;
  ItemMoving* itemMoving = nullptr;
  LevelsManager* level = nullptr;
  int comboMultiplier = 0;                             // merges since the player last picked up an item
  std::vector<Engine::Ref<Engine::GameObject>> items;  // every item object in play; freed ones count as absent
  int shotsCount = -1;                                 // shots left; -1 and below: unlimited
  bool isShotsCountMechanics = true;                   // cleared for good by the first unlimited level
  ItemType itemToWin = ItemType::Cookie;
  bool isGameWin = false;
  bool isGameOver = false;   // lost on shots; cleared only when a level is spawned
  int lastMergedItemId = 0;  // highest kind made by a merge in this level
  SpawnType spawnType = SpawnType::RandomSpawn;
  GameType gameType = GameType::Classic;
  float SummaryShowTime = 5.0f;                // s of game time between the win and LevelFinished
  Engine::ParticleSystem* confetti = nullptr;  // played on a win; the home button stops it
  int totalScore = 0;
  int numberItemsToWin = 1;  // target items still to make
  int levelIndex = 0;        // saved level index at spawn time
  int endCounter = 0;        // half-second waits of the game-over check since the last merge

  // Destroys every live item object in play.
  void DestroyAllItems();
  // Removes the object from the items in play, then destroys it.
  void DestroyItem(Engine::GameObject& item);
  // The first live item in play, other than `instanceId`, of kind `itemId` that is not a shot item.
  Engine::GameObject* HasTargetItem(int itemId, int instanceId) const;

  void Awake() override;
  void OnDestroy() override;

  void OnLevelSpawned(const LevelSpawned& e);
  void OnStopDrag(const StopDrag& e);
  void OnSpawnItem(const SpawnItem& e);
  void OnMergeItems(const MergeItems& e);
  void OnLevelStarted(const LevelStarted& e);
  void OnHealthIsOver(const HealthIsOver& e);
  void OnMovesAdded(const MovesAdded& e);
  void OnDinoRevived(const DinoRevived& e);

 private:
  void CheckGoal(int nextId, const Engine::Vector3& position);
  Engine::Routine WinAfterTime();
  Engine::Routine CheckGameOver();
  Engine::Routine HealthGameOver();
  bool AnyItemMoving() const;
};
