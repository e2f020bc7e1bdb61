#include "game/framework/events/InputRecords.hpp"

TapDetected::TapDetected(glm::vec2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}

HoldStartDetected::HoldStartDetected(glm::vec2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}

HoldEndDetected::HoldEndDetected(glm::vec2 position, float duration, bool isOverUI)
    : Position(position), Duration(duration), IsOverUI(isOverUI) {}

SwipeStartDetected::SwipeStartDetected(glm::vec2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}

SwipeEndDetected::SwipeEndDetected(SwipeDirection direction, glm::vec2 startPosition, glm::vec2 endPosition,
                                   bool isOverUI)
    : Direction(direction), StartPosition(startPosition), EndPosition(endPosition), IsOverUI(isOverUI) {}
