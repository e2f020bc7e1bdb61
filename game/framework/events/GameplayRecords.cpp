#include "game/framework/events/GameplayRecords.hpp"

SpawnItem::SpawnItem(::Item* item) : Item(item) {}

SpawnWinItem::SpawnWinItem(::Item* item) : Item(item) {}

StopDrag::StopDrag(Engine::Rigidbody* rb, ::Item* item) : Rb(rb), Item(item) {}

MergeItems::MergeItems(int nextId, glm::vec3 position) : NextId(nextId), Position(position) {}

NextItemSpawned::NextItemSpawned(int itemId) : ItemId(itemId) {}

ChangeNumberItemsToWin::ChangeNumberItemsToWin(int numberItemsToWin) : NumberItemsToWin(numberItemsToWin) {}

ChangeNumberShots::ChangeNumberShots(int shots) : Shots(shots) {}

ScoreAdded::ScoreAdded(int score, int totalScore, glm::vec3 sourcePosition)
    : Score(score), TotalScore(totalScore), SourcePosition(sourcePosition) {}

ComboMultiplierChanged::ComboMultiplierChanged(int comboMultiplier) : ComboMultiplier(comboMultiplier) {}
