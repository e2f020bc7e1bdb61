#pragma once
#include <cstdint>
#include <string_view>

// Direction of a swipe on the screen.
enum class SwipeDirection : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

// The value's name; empty for a value outside the enumeration.
constexpr std::string_view ToString(SwipeDirection value) {
  switch (value) {
    case SwipeDirection::Left: return "Left";
    case SwipeDirection::Right: return "Right";
    case SwipeDirection::Up: return "Up";
    case SwipeDirection::Down: return "Down";
  }
  return {};
}
