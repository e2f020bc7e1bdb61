#include "bench/game/BusyTable.hpp"

#include <stdexcept>

#include "app/snackasaurus/sim/AutoPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"

namespace Bench {

namespace {
using K = ItemType;

// Every position of the layout taken twice over; no item rests on one of its own kind.
std::shared_ptr<CustomLevel> FullTwoFloorLevel() {
  auto level = std::make_shared<CustomLevel>();
  level->name = "busy table";
  level->spawnTemplate = SpawnTemplate::threeInRow_12max;
  level->StartItemsFloors = {Floor{{K::Pancake, K::Donut, K::Pancake, K::Donut, K::CupCake, K::Donut, K::CupCake,
                                    K::Muffin, K::CupCake, K::Muffin, K::Cookie, K::Muffin}},
                             Floor{{K::Cookie, K::Muffin, K::Cookie, K::Muffin, K::Cookie, K::Muffin, K::Cookie,
                                    K::Donut, K::Cookie, K::Donut, K::CupCake, K::Donut}}};
  level->orderSpamItems = {K::Cookie};
  return level;
}

constexpr int StartItems = 24;
constexpr float SettleSeconds = 1.0f;  // after the play request, as a player looks before the first launch
constexpr int FramesInFlight = 10;     // the cookie has slid about 1.8 m, short of the first row
constexpr float MaxSetUpSeconds = 10.0f;

void Frames(Engine::Scene& scene, int count) {
  for (int i = 0; i < count; ++i) scene.Tick(StepFrame);
}
}  // namespace

BusyTable MakeBusyTable(const Sim::SimContent& content, BusyScene kind) {
  Engine::Store::SetDefault(Engine::Store::OpenInMemory());
  SaveSystem::Internal::ResetForTests();
  GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
  Engine::Random::Seed(20240611);
  Engine::Input::Reset();

  BusyTable table;
  table.scene = std::make_unique<Engine::Scene>();
  Engine::Scene& scene = *table.scene;
  GameSceneOptions options = content.GameOptions();
  options.table.customLevels.clear();
  options.table.testLevel = FullTwoFloorLevel();
  if (kind == BusyScene::WholeGame) {
    ComposeGameScene(scene, options);
  } else {
    AddTableSceneSystems(scene);
    ComposeTableScene(scene, options.table);
  }
  table.parts = FindTableSceneParts(scene);
  Sim::AutoPlayer eye(table.parts);

  auto laid = [&] { return table.parts.game->items.size() >= StartItems + 1 && eye.LandedWaitingItem(); };
  while (!laid() && Engine::Time::SinceStart() < MaxSetUpSeconds) Frames(scene, 1);
  if (!laid()) throw std::runtime_error("busy table: the start items were not laid out");
  LevelStartRequested(0).Invoke();  // what the home panel's play button publishes
  Frames(scene, static_cast<int>(SettleSeconds / StepFrame));

  // Released as the drag releases it: a launched item is dynamic again, then StopDrag launches it.
  Item* shot = eye.LandedWaitingItem();
  if (!shot) throw std::runtime_error("busy table: no item waits to be launched");
  shot->isStopDrag = true;
  shot->rb->isKinematic = false;
  StopDrag(shot->rb, shot).Invoke();
  Frames(scene, FramesInFlight);
  table.itemsInPlay = static_cast<int>(table.parts.game->items.size());
  return table;
}

void ClearBusyTable(BusyTable& table) {
  table.scene.reset();
  table.parts = {};
  SaveSystem::Internal::ResetForTests();
}

}  // namespace Bench
