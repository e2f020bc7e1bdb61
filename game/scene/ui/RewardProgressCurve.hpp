#pragma once
#include "engine/math/Math.hpp"

// Points of reward progress (the meter runs to 100) per point of score, by the saved level index the
// summary has just advanced to (so the value at n applies to the score of level n, counted from 1).
// Level scores grow fast (about 20 for the first level, 50 for the second, 140 for the third and
// fourth, 200–300 around the tenth, 600–1000 in the teens), so the factor falls with them to give
// about 20 points a level: the meter fills about every five levels from the start, and more slowly
// once past the twentieth.
Engine::AnimationCurve SummaryRewardProgressCurve();
