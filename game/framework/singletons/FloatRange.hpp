#pragma once

// A range of floats set in the editor.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;

  FloatRange() = default;
  FloatRange(float min, float max) : min(min), max(max) {}

  float Min() const { return min; }
  float Max() const { return max; }
  // Uniform between min and max, both included, from the shared generator.
  float RandomValue() const;
};
