#pragma once
#include <glm/vec3.hpp>

#include "game/framework/events/Event.hpp"

class Item;
namespace Engine {
class Rigidbody;
}

// Records of gameplay.

// An item was placed in play.
struct SpawnItem : Orvel::Event<SpawnItem> {
  ::Item* const Item;

  explicit SpawnItem(::Item* item);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("SpawnItem");
};

// The win item was spawned.
struct SpawnWinItem : Orvel::Event<SpawnWinItem> {
  ::Item* const Item;

  explicit SpawnWinItem(::Item* item);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("SpawnWinItem");
};

// The start layout of the level is complete.
struct AllStartItemsSpawned : Orvel::Event<AllStartItemsSpawned> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("AllStartItemsSpawned");
};

// The held item was released (launched).
struct StopDrag : Orvel::Event<StopDrag> {
  Engine::Rigidbody* const Rb;
  ::Item* const Item;

  StopDrag(Engine::Rigidbody* rb, ::Item* item);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("StopDrag");
};

// A launched item landed on the floor.
struct ShootItemOnFloor : Orvel::Event<ShootItemOnFloor> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("ShootItemOnFloor");
};

// Two items of one kind met: `NextId` is the kind they become, `Position` the meeting point.
struct MergeItems : Orvel::Event<MergeItems> {
  const int NextId;
  const glm::vec3 Position;

  MergeItems(int nextId, glm::vec3 position);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("MergeItems");
};

// A merge produced a kind higher than any produced before in this level; `ItemId` is that kind.
struct NextItemSpawned : Orvel::Event<NextItemSpawned> {
  const int ItemId;

  explicit NextItemSpawned(int itemId);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("NextItemSpawned");
};

// The dinosaur ate an item.
struct Eat : Orvel::Event<Eat> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("Eat");
};

// An item fell off the table.
struct LeftTable : Orvel::Event<LeftTable> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("LeftTable");
};

// The player pressed on the dinosaur.
struct TouchingDino : Orvel::Event<TouchingDino> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("TouchingDino");
};

// Health reached zero.
struct HealthIsOver : Orvel::Event<HealthIsOver> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("HealthIsOver");
};

// Remaining number of target items.
struct ChangeNumberItemsToWin : Orvel::Event<ChangeNumberItemsToWin> {
  const int NumberItemsToWin;

  explicit ChangeNumberItemsToWin(int numberItemsToWin);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("ChangeNumberItemsToWin");
};

// Remaining number of shots.
struct ChangeNumberShots : Orvel::Event<ChangeNumberShots> {
  const int Shots;

  explicit ChangeNumberShots(int shots);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("ChangeNumberShots");
};

// Score grew by `Score` to `TotalScore`; `SourcePosition` is the world position it came from.
struct ScoreAdded : Orvel::Event<ScoreAdded> {
  const int Score;
  const int TotalScore;
  const glm::vec3 SourcePosition;

  ScoreAdded(int score, int totalScore, glm::vec3 sourcePosition);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("ScoreAdded");
};

// The combo multiplier changed.
struct ComboMultiplierChanged : Orvel::Event<ComboMultiplierChanged> {
  const int ComboMultiplier;

  explicit ComboMultiplierChanged(int comboMultiplier);

  static constexpr Orvel::RecordInfo Info = Orvel::AnalyticsEvent(
      "ComboMultiplierChanged", Orvel::Parameter<&ComboMultiplierChanged::ComboMultiplier>("ComboMultiplier"));
};
