#pragma once
#include <cstdint>
#include <random>

#include "engine/math/Math.hpp"

namespace Engine {

// The one shared generator. The platform seeds it once at start (from the clock, or from --seed);
// tests seed it for reproducible runs. Game code only draws from it.
class Random {
 public:
  static void Seed(std::uint32_t seed) { generator().seed(seed); }
  static void SeedFromClock();
  // Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float Value();
  // Uniform point inside the unit circle.
  static Vector2 InsideUnitCircle();

 private:
  static std::mt19937& generator();
};

}  // namespace Engine
