#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"
#include "game/gameplay/items/ItemType.hpp"
#include "game/gameplay/levels/Floor.hpp"
#include "game/gameplay/spawner/SpawnTemplate.hpp"

struct LevelSpawned;
struct StopDrag;
struct MergeItems;
struct MovesAdded;
struct DinoRevived;
class CustomLevel;
namespace Engine {
class ParticleSystem;
}
class Item;

// Creates every item: the start items of a level, layer by layer on its layout; the next item the
// player launches, one per launch; the item a merge makes, kicked up at random or onto a partner of
// its kind; the win item, thrown on a ballistic arc into the dinosaur's mouth; and, in some levels,
// a bonus item dropped onto the table every few seconds. It also keeps the range of kinds a random
// next item may have, which widens as the player merges higher kinds.
class ItemsSpawner : public Engine::Component {
 public:
  // Where every next item appears; where a win item flies to.
  static constexpr Engine::Vector3 NextItemPosition{0.0f, 1.0f, 0.0f};
  static constexpr Engine::Vector3 WinTarget{-1.0f, 0.9f, 10.6f};
  // Elevation of the throw onto a partner and of the win item's throw, degrees.
  static constexpr float PartnerThrowAngle = 68.0f;
  static constexpr float WinThrowAngle = 60.0f;
  // Layers stop rising once the stack has reached this height.
  static constexpr float MaxStackHeight = 9.0f;
  // Gap added above each layer's tallest item.
  static constexpr float LayerGap = 0.07f;

  std::vector<Engine::ObjectTemplatePtr> items;            // index k: the template of kind k; bounds the ladder
  std::vector<Engine::ObjectTemplatePtr> itemsUI;          // picture of each kind (tutorial hint)
  std::vector<Engine::ObjectTemplatePtr> itemsUiTutorial;  // picture of each kind for the hint's formula
  Engine::Transform* parent = nullptr;                     // every spawned item goes under it
  Engine::ParticleSystem* explosion = nullptr;             // the shared burst, moved to a merge point and replayed
  int maxSpawnItemId = 2;                                  // highest kind of a random next item
  int minSpawnItemId = 0;                                  // lowest kind of a random next item
  SpawnTemplate spawnTemplate = SpawnTemplate::threeInRow_9max;  // layout of the current level
  bool isRandomSpawn = false;                                    // shuffle the layout before placing start items
  std::map<SpawnTemplate, std::vector<Engine::Vector3>> spawnPositions;  // the layouts, filled on creation
  std::vector<ItemType> orderSpamItems;                                  // the level's scripted next items
  int spawnCounter = 0;                                                  // scripted next items handed out so far
  std::vector<ItemType> excludedItems;                                   // kinds a random next item must not have
  bool isSpawned = false;                                                // a next item waits to be launched

  // An item of a kind at `position`; with `isKick` the product of a merge: made 1 higher, burst,
  // spawn animation, and kicked (onto a partner in a managed level, else at random).
  // Null for a kind outside `items`.
  Item* SpawnNewItem(int itemId, const Engine::Vector3& position, bool isKick);
  // An item from a template at `position`, not kicked. Null for a null template.
  Item* SpawnNewItem(const Engine::ObjectTemplatePtr& itemTemplate, const Engine::Vector3& position);
  // A win item of a kind, thrown from `position` into the dinosaur's mouth (`isKick` is not used:
  // a win item is always thrown). Null for a kind outside `items`.
  Item* SpawnWinItem(int itemId, const Engine::Vector3& position, bool isKick);

  // A uniformly drawn kind in minSpawnItemId..maxSpawnItemId that is not excluded. When every kind
  // of the range is excluded the exclusions cannot hold and are ignored, so the draw always ends.
  int GenerateRandomId() const;

  // The template of a kind; null outside `items`.
  Engine::ObjectTemplatePtr TemplateOf(int itemId) const;

  void Awake() override;
  void OnDestroy() override;

  void OnLevelSpawned(const LevelSpawned& e);
  void StartSpawn(const StopDrag& e);
  void CheckSpawnItemId(const MergeItems& e);
  void OnMovesAdded(const MovesAdded& e);
  void OnDinoRevived(const DinoRevived& e);

 private:
  void SetSpawnPositions();
  void Spawn();
  Item* Place(const Engine::ObjectTemplate& itemTemplate, const Engine::Vector3& position);
  void PlayExplosion(const Engine::Vector3& position);
  void ShuffleLayout(SpawnTemplate layout);
  Engine::Routine SpawnStartItemsWithDelay(std::vector<Floor> floors, float delay);
  Engine::Routine SpawnNextAfter(float seconds);
  Engine::Routine SpawnEvent();
};
