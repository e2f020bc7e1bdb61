#include "engine/core/Random.hpp"

#include <chrono>

namespace Engine {

std::mt19937& Random::generator() {
  static std::mt19937 gen(5489u);
  return gen;
}

void Random::SeedFromClock() {
  Seed(static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

float Random::Value() {
  // 32 random bits over 2^32 - 1 reaches both 0 and 1 exactly.
  return static_cast<float>(static_cast<double>(generator()()) / 4294967295.0);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(generator());
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace Engine
