#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "game/gameplay/dino/DinoAnimations.hpp"
#include "game/gameplay/dino/DinoState.hpp"

struct LeftTable;
struct LevelStarted;
struct LevelLoss;
struct LevelSpawned;
struct NextItemSpawned;
struct SpawnWinItem;
struct MovesAdded;
struct DinoRevived;
namespace Engine {
class Animator;
}

// The dinosaur behind the table: plays its animations from gameplay records and reports presses on
// its collider (TouchingDino). It changes no game rule; it only reads the controller's state.
//
// Every timed animation returns to idleAnimation when its time is up and sets state to Idle; a time
// of exactly -1 writes the animation and holds it. Timed animations are never cut short: a second
// one started while the first runs leaves both routines running, and each writes idle when it ends.
class Dino : public Engine::Component {
 public:
  // The name of the animator's integer parameter each animation is written into.
  static constexpr const char* AnimationParameter = "animation";
  // The time that means "hold it".
  static constexpr float Hold = -1.0f;

  // The six roles' animations are the model's choice (its template sets them).
  DinoAnimations idleAnimation = DinoAnimations::None;   // resting loop; every timed animation returns to it
  DinoAnimations startAnimation = DinoAnimations::None;  // a level starts, a revive, extra moves
  float startAnimationTime = 1.0f;
  DinoAnimations mergeAnimation = DinoAnimations::None;  // a merge reached a new highest kind
  float mergeAnimationTime = 1.0f;
  DinoAnimations eatAnimation = DinoAnimations::None;  // an item left the table
  float eatAnimationTime = 0.5f;
  DinoAnimations victoryAnimation = DinoAnimations::None;  // the level is won
  float victoryAnimationTime = Hold;                       // held until the next level is spawned
  DinoAnimations defeatAnimation = DinoAnimations::None;   // the level is lost (after a 1 s delay)
  float defeatAnimationTime = 1.0f;
  float timeScale = 0.5f;                // kept for the model's clips; unused here
  Engine::Animator* animator = nullptr;  // the model's; has the parameter "animation"
  DinoState state = DinoState::Start;

  // The single entry for every animation change (see the class comment).
  void PlayAnimation(DinoAnimations animation, float time, float delay);
  // For the model's clips: back to normal speed after a slow-motion moment.
  void ResetTimeScale();

  void Awake() override;
  void Start() override;
  void OnPointerDown() override;
  void OnDestroy() override;

  void OnLeftTable(const LeftTable& e);
  void OnLevelStarted(const LevelStarted& e);
  void OnLevelLoss(const LevelLoss& e);
  void OnLevelSpawned(const LevelSpawned& e);
  void OnNextItemSpawned(const NextItemSpawned& e);
  void OnSpawnWinItem(const SpawnWinItem& e);
  void OnMovesAdded(const MovesAdded& e);
  void OnDinoRevived(const DinoRevived& e);

  Engine::Routine StartAnimationRoutine(int id, float time, float delay);
  Engine::Routine LevelWinRoutine();

 private:
  void Write(int id);
};
