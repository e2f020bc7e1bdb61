#pragma once
#include <cstdint>
#include <string_view>

// The level's state as the controller keeps it. Other components compare it by value, so the
// numbers are fixed. DinoEat exists for those comparisons and is never entered.
enum class DinoGameState : std::int32_t { WaitingStart = 0, InProcess = 1, DinoEat = 2, GameWin = 3, GameOver = 4 };

constexpr std::string_view ToString(DinoGameState value) {
  switch (value) {
    case DinoGameState::WaitingStart: return "WaitingStart";
    case DinoGameState::InProcess: return "InProcess";
    case DinoGameState::DinoEat: return "DinoEat";
    case DinoGameState::GameWin: return "GameWin";
    case DinoGameState::GameOver: return "GameOver";
  }
  return {};
}
