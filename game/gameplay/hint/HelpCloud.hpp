#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"

struct LevelSpawned;
struct Eat;
struct LevelStartRequested;
struct LevelTransitionStarted;
struct NextItemSpawned;
struct MergeItems;
struct StopDrag;
class AnimationManager;
class HelpCloudAnimation;

// The thought cloud beside the dinosaur that tells the player what to make. It always ends on the icon
// of the level's target kind; on the first levels, and when the player seems stuck (five throws without
// a merge, or five merges without a new highest kind), it first plays a recipe: two items of one kind
// make one of the next kind, from the highest kind on the table. A merge that makes a new highest kind
// counts as progress, not as one of the five.
//
// Icons are built from the spawner's itemsUI (target) and itemsUiTutorial (recipe) lists, indexed by
// kind. The last kind has no next one: its recipe is the last step of the ladder instead (two of the
// kind below make it).
class HelpCloud : public Engine::Component {
 public:
  // After a hint: how long the recipe shows, and the pauses around it.
  static constexpr float RecipeSeconds = 4.0f;
  static constexpr float PauseSeconds = 0.5f;
  // Throws without a merge, and merges without a new highest kind, that make the player look stuck.
  static constexpr int StuckCount = 5;
  // Recipe icons are drawn smaller than their templates by this factor.
  static constexpr float RecipeShrink = 1.6f;

  Engine::Transform* parent = nullptr;       // holder of the target icon
  Engine::Transform* item1Parent = nullptr;  // recipe slots: first input, second input, result
  Engine::Transform* item2Parent = nullptr;
  Engine::Transform* resultParent = nullptr;
  HelpCloudAnimation* animation = nullptr;             // the cloud
  AnimationManager* tutorial = nullptr;                // the recipe group
  AnimationManager* target = nullptr;                  // the target-icon group
  Engine::Ref<Engine::GameObject> itemUI;              // the icon instantiated last
  Engine::ObjectTemplatePtr itemUiTemplate;            // template of the target icon
  Engine::ObjectTemplatePtr item1, item2, result;      // templates of the recipe's icons
  int levelIndex = 0;                                  // Index of the last LevelStartRequested
  std::vector<Engine::Ref<Engine::GameObject>> items;  // every icon made for the cloud; owned
  int mergeCount = 0;                                  // merges since the last new highest kind
  int currentItemId = 0;                               // highest kind made in this level (0 from its spawn)
  int itemToWin = 0;                                   // the level's target kind
  int numberItemsToWin = 0;                            // target items the level needs
  int shotsCount = 0;                                  // throws since the last merge
  Engine::Vector3 parentPosition{0.0f};                // local position of `parent`, read on creation

  struct Recipe {
    int item1Id, item2Id, resultId;
  };
  // The recipe that makes the next kind from `kind`: (k, k, k + 1); for the last of `kindCount`
  // kinds (and beyond) the last step of the ladder. Kinds below 0 count as 0.
  static Recipe RecipeFor(int kind, int kindCount);

  // Called by the cloud's show clip once the cloud has appeared: the target at once from the third
  // level on, else the recipe first.
  void StartShowAnimation();
  // Called by the cloud's hide clip.
  void HideAnimation();
  void DestroyItems();

  void Awake() override;
  void OnDestroy() override;

  void OnLevelSpawned(const LevelSpawned& e);
  void OnEat(const Eat& e);
  void OnLevelStartRequested(const LevelStartRequested& e);
  void OnLevelTransitionStarted(const LevelTransitionStarted& e);
  void OnNextItemSpawned(const NextItemSpawned& e);
  void OnMergeItems(const MergeItems& e);
  void OnStopDrag(const StopDrag& e);

  Engine::Routine ShowTutorialAnimation(bool isDelay);

 private:
  void SetItems(const Recipe& recipe);
  void InstantiateUi(const Engine::ObjectTemplatePtr& iconTemplate, Engine::Transform* holder, bool isTutorial);
  void ShowHint();
  bool MayHint() const;
  bool CloudHidden() const;
};
