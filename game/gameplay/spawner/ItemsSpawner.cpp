#include "game/gameplay/spawner/ItemsSpawner.hpp"

#include <algorithm>
#include <climits>
#include <random>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/controller/FeedbackEventManager.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/items/ItemTemplateData.hpp"
#include "game/gameplay/launch/ItemMoving.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"
#include "game/gameplay/spawner/SpawnLayouts.hpp"

namespace {
void Feedback(FeedbackEventType type, const Engine::Vector3& position) {
  if (auto* feedback = FeedbackEventManager::Instance()) feedback->PlayFeedback(type, position);
}

// A uniform integer in min..max, both included.
int RangeInclusive(int min, int max) { return Engine::Random::Range(min, max + 1); }
}  // namespace

void ItemsSpawner::Awake() {
  SetSpawnPositions();
  Orvel::Event<LevelSpawned>::AddListener(this, &ItemsSpawner::OnLevelSpawned);
  Orvel::Event<StopDrag>::AddListener(this, &ItemsSpawner::StartSpawn);
  Orvel::Event<MergeItems>::AddListener(this, &ItemsSpawner::CheckSpawnItemId);
  Orvel::Event<MovesAdded>::AddListener(this, &ItemsSpawner::OnMovesAdded);
  Orvel::Event<DinoRevived>::AddListener(this, &ItemsSpawner::OnDinoRevived);
}

void ItemsSpawner::OnDestroy() {
  Orvel::Event<LevelSpawned>::RemoveListener(this, &ItemsSpawner::OnLevelSpawned);
  Orvel::Event<StopDrag>::RemoveListener(this, &ItemsSpawner::StartSpawn);
  Orvel::Event<MergeItems>::RemoveListener(this, &ItemsSpawner::CheckSpawnItemId);
  Orvel::Event<MovesAdded>::RemoveListener(this, &ItemsSpawner::OnMovesAdded);
  Orvel::Event<DinoRevived>::RemoveListener(this, &ItemsSpawner::OnDinoRevived);
}

void ItemsSpawner::SetSpawnPositions() { spawnPositions = AllSpawnLayouts(); }

Engine::ObjectTemplatePtr ItemsSpawner::TemplateOf(int itemId) const {
  if (itemId < 0 || itemId >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<size_t>(itemId)];
}

// ---- a new level ----------------------------------------------------------------------------

void ItemsSpawner::OnLevelSpawned(const LevelSpawned& e) {
  const CustomLevel& level = *e.CustomLevel;
  StopAllRoutines();
  spawnCounter = 0;
  excludedItems = level.excludeFromSpawn;
  orderSpamItems = level.orderSpamItems;
  spawnTemplate = level.spawnTemplate;
  isRandomSpawn = level.isRandomSpawn;
  StartRoutine(SpawnStartItemsWithDelay(level.StartItemsFloors, 0.1f));
  if (level.spawnEvent) StartRoutine(SpawnEvent());
  minSpawnItemId = static_cast<int>(level.minimumStartItem);
  maxSpawnItemId = static_cast<int>(level.maximumStartItem);
  Spawn();
}

void ItemsSpawner::ShuffleLayout(SpawnTemplate layout) {
  auto& positions = spawnPositions[layout];
  std::mt19937 fresh(static_cast<std::uint32_t>(Engine::Random::Range(0, INT_MAX)));
  std::vector<std::pair<std::uint32_t, Engine::Vector3>> keyed;
  keyed.reserve(positions.size());
  for (const auto& p : positions) keyed.emplace_back(fresh(), p);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < positions.size(); ++i) positions[i] = keyed[i].second;
}

Engine::Routine ItemsSpawner::SpawnStartItemsWithDelay(std::vector<Floor> floors, float delay) {
  if (isRandomSpawn) ShuffleLayout(spawnTemplate);
  const std::vector<Engine::Vector3> positions = spawnPositions[spawnTemplate];
  float height = 0.0f;
  for (const Floor& layer : floors) {
    float tallest = 0.0f;
    for (const auto& entry : layer.floor)
      if (entry)
        if (auto t = TemplateOf(static_cast<int>(*entry))) tallest = std::max(tallest, ItemTemplateData::Height(*t));
    if (height < MaxStackHeight) height += tallest + LayerGap;
    // Entries beyond the layout's positions have no place; the level loader rejects such data.
    const size_t count = std::min(layer.floor.size(), positions.size());
    for (size_t i = 0; i < count; ++i) {
      if (!layer.floor[i]) continue;
      co_await Engine::WaitForSeconds(delay);
      const auto itemTemplate = TemplateOf(static_cast<int>(*layer.floor[i]));
      if (!itemTemplate) continue;
      Item* item = Place(*itemTemplate, Engine::Vector3(positions[i].x, height, positions[i].z));
      if (!item) continue;
      Feedback(FeedbackEventType::StartSpawn, item->transform().Position());
      item->isStartItem = true;
      if (Game* game = Game::Instance()) game->items.emplace_back(&item->gameObject());
    }
  }
  AllStartItemsSpawned().Invoke();
}

// ---- next items -----------------------------------------------------------------------------

int ItemsSpawner::GenerateRandomId() const {
  auto excluded = [&](int kind) {
    return std::find(excludedItems.begin(), excludedItems.end(), static_cast<ItemType>(kind)) != excludedItems.end();
  };
  bool anyAllowed = false;
  for (int kind = minSpawnItemId; kind <= maxSpawnItemId && !anyAllowed; ++kind) anyAllowed = !excluded(kind);
  int kind = RangeInclusive(minSpawnItemId, maxSpawnItemId);
  while (anyAllowed && excluded(kind)) kind = RangeInclusive(minSpawnItemId, maxSpawnItemId);
  return kind;
}

void ItemsSpawner::Spawn() {
  const int drawn = GenerateRandomId();
  Item* item = nullptr;
  if (!orderSpamItems.empty() && spawnCounter < static_cast<int>(orderSpamItems.size())) {
    item =
        SpawnNewItem(TemplateOf(static_cast<int>(orderSpamItems[static_cast<size_t>(spawnCounter)])), NextItemPosition);
    spawnCounter += 1;
  } else {
    item = SpawnNewItem(drawn, NextItemPosition, false);
  }
  if (item) {
    item->isActive = true;
    item->isShotItem = true;
  }
  isSpawned = true;
}

void ItemsSpawner::StartSpawn(const StopDrag&) {
  isSpawned = false;
  const Game* game = Game::Instance();
  if (!game) return;
  if (!game->isShotsCountMechanics || game->shotsCount > 0) StartRoutine(SpawnNextAfter(1.0f));
}

Engine::Routine ItemsSpawner::SpawnNextAfter(float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  const Game* game = Game::Instance();
  if (game && game->state == DinoGameState::InProcess && game->shotsCount != 0) Spawn();
}

void ItemsSpawner::OnMovesAdded(const MovesAdded&) {
  if (!isSpawned) Spawn();
}

void ItemsSpawner::OnDinoRevived(const DinoRevived&) {
  if (!isSpawned) Spawn();
}

void ItemsSpawner::CheckSpawnItemId(const MergeItems& e) {
  const Game* game = Game::Instance();
  if (!game) return;
  if (e.NextId > maxSpawnItemId && e.NextId < static_cast<int>(game->itemToWin) - 1) maxSpawnItemId = e.NextId;
}

// ---- merged, scripted and win items ---------------------------------------------------------

Item* ItemsSpawner::Place(const Engine::ObjectTemplate& itemTemplate, const Engine::Vector3& position) {
  Engine::GameObject& object = scene().Instantiate(itemTemplate, position, Engine::Math::Identity(), parent);
  Item* item = object.GetComponent<Item>();
  if (!item) scene().Destroy(object);  // not an item template: nothing to put in play
  return item;
}

void ItemsSpawner::PlayExplosion(const Engine::Vector3& position) {
  if (!explosion) return;
  explosion->transform().SetPosition(position);
  explosion->Play();
}

Item* ItemsSpawner::SpawnNewItem(int itemId, const Engine::Vector3& position, bool isKick) {
  const auto itemTemplate = TemplateOf(itemId);
  if (!itemTemplate) return nullptr;
  const Engine::Vector3 at = isKick ? position + Engine::Vector3(0.0f, 1.0f, 0.0f) : position;
  Item* item = Place(*itemTemplate, at);
  if (!item) return nullptr;
  if (isKick) {
    PlayExplosion(position);
    item->ActivateSpawnAnimation();
    const Game* game = Game::Instance();
    ItemMoving* moving = game ? game->itemMoving : nullptr;
    if (moving && item->rb) {
      Engine::GameObject* partner = game->spawnType == SpawnType::ManagedSpawn
                                        ? game->HasTargetItem(itemId, item->gameObject().GetInstanceID())
                                        : nullptr;
      if (partner) {
        moving->KickToTarget(*item->rb, position, partner->transform().Position(), PartnerThrowAngle);
      } else {
        moving->KickRandom(*item->rb);
      }
    }
  }
  SpawnItem(item).Invoke();
  return item;
}

Item* ItemsSpawner::SpawnNewItem(const Engine::ObjectTemplatePtr& itemTemplate, const Engine::Vector3& position) {
  if (!itemTemplate) return nullptr;
  Item* item = Place(*itemTemplate, position);
  if (!item) return nullptr;
  SpawnItem(item).Invoke();
  return item;
}

Item* ItemsSpawner::SpawnWinItem(int itemId, const Engine::Vector3& position, bool) {
  const auto itemTemplate = TemplateOf(itemId);
  if (!itemTemplate) return nullptr;
  Item* item = Place(*itemTemplate, position);
  if (!item) return nullptr;
  item->SetWinParameters(position, WinTarget);
  Feedback(FeedbackEventType::WinItemSpawned, position);
  SpawnItem(item).Invoke();
  ::SpawnWinItem(item).Invoke();
  PlayExplosion(position);
  item->ActivateSpawnAnimation();
  if (auto* collider = item->gameObject().GetComponentInChildren<Engine::Collider>(true)) collider->SetTrigger(true);
  const Game* game = Game::Instance();
  if (game && game->itemMoving && item->rb)
    game->itemMoving->KickToTarget(*item->rb, position, WinTarget, WinThrowAngle);
  return item;
}

// ---- the bonus drop -------------------------------------------------------------------------

Engine::Routine ItemsSpawner::SpawnEvent() {
  for (;;) {
    co_await Engine::WaitForSeconds(Engine::Random::Range(6.0f, 15.0f));
    const Game* game = Game::Instance();
    if (!game || game->state != DinoGameState::InProcess || game->shotsCount == 0) continue;
    const int kind = RangeInclusive(minSpawnItemId, maxSpawnItemId);
    const float x = Engine::Random::Range(-1.45f, 1.45f);
    const float z = Engine::Random::Range(4.0f, 8.0f);
    SpawnNewItem(kind, Engine::Vector3(x, 5.0f, z), false);
  }
}
