#pragma once

// A range of ints set in the editor.
struct IntRange {
  int min = 0;
  int max = 0;

  IntRange() = default;
  IntRange(int min, int max) : min(min), max(max) {}

  int Min() const { return min; }
  int Max() const { return max; }
  // Uniform from min (included) to max (excluded), from the shared generator; min when they are equal.
  int RandomValue() const;
};
