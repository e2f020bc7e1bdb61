#include "engine/core/Random.hpp"
#include "game/framework/singletons/FloatRange.hpp"
#include "game/framework/singletons/IntRange.hpp"

float FloatRange::RandomValue() const { return Engine::Random::Range(min, max); }

int IntRange::RandomValue() const { return Engine::Random::Range(min, max); }
