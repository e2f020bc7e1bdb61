#pragma once
#include <cstdint>

// What the dinosaur is doing, as far as presses care: only Idle lets a press through. Defeat is part
// of the set for comparisons and is never entered.
enum class DinoState : std::int32_t { Start = 0, Eat = 1, Idle = 2, Defeat = 3 };
