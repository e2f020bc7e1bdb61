#include "game/scene/ui/RewardProgressCurve.hpp"

Engine::AnimationCurve SummaryRewardProgressCurve() {
  return {{1.0f, 1.0f},    {2.0f, 0.4f},   {3.0f, 0.15f},  {8.0f, 0.1f},
          {12.0f, 0.065f}, {15.0f, 0.03f}, {20.0f, 0.02f}, {45.0f, 0.01f}};
}
