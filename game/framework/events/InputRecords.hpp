#pragma once
#include <glm/vec2.hpp>

#include "game/framework/events/Event.hpp"
#include "game/framework/types/SwipeDirection.hpp"

// Records of touch input. Positions are screen positions of the touch.

// A tap.
struct TapDetected : Orvel::Event<TapDetected> {
  const glm::vec2 Position;
  const bool IsOverUI;

  TapDetected(glm::vec2 position, bool isOverUI);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("TapDetected");
};

// A finger went down and is held.
struct HoldStartDetected : Orvel::Event<HoldStartDetected> {
  const glm::vec2 Position;
  const bool IsOverUI;

  HoldStartDetected(glm::vec2 position, bool isOverUI);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("HoldStartDetected");
};

// The held finger was lifted.
struct HoldEndDetected : Orvel::Event<HoldEndDetected> {
  const glm::vec2 Position;
  const float Duration;  // seconds
  const bool IsOverUI;

  HoldEndDetected(glm::vec2 position, float duration, bool isOverUI);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("HoldEndDetected");
};

// A swipe began.
struct SwipeStartDetected : Orvel::Event<SwipeStartDetected> {
  const glm::vec2 Position;
  const bool IsOverUI;

  SwipeStartDetected(glm::vec2 position, bool isOverUI);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("SwipeStartDetected");
};

// A swipe reached its minimum distance.
struct SwipeEndDetected : Orvel::Event<SwipeEndDetected> {
  const SwipeDirection Direction;
  const glm::vec2 StartPosition;
  const glm::vec2 EndPosition;
  const bool IsOverUI;

  SwipeEndDetected(SwipeDirection direction, glm::vec2 startPosition, glm::vec2 endPosition, bool isOverUI);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("SwipeEndDetected");
};
