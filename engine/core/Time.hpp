#pragma once
#include <chrono>
#include <optional>

namespace Engine {

// Frame time of the running scene. The scene advances it once per frame; everything reads it.
// Scaled time stretches under the time scale (the slow-motion flight of a win item); unscaled time
// follows the real clock (touch holds, camera shake, advert countdowns).
class Time {
 public:
  using LocalClock = std::chrono::system_clock;

  static float DeltaTime() { return deltaTime; }                  // scaled, capped frame time
  static float UnscaledDeltaTime() { return unscaledDeltaTime; }  // real frame time
  static float TimeScale() { return timeScale; }
  static void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
  static float FixedDeltaTime() { return fixedDeltaTime; }      // the physics step, 0.02 s
  static float MaximumDeltaTime() { return maximumDeltaTime; }  // cap of one frame's real time
  static double SinceStart() { return sinceStart; }             // scaled seconds since the scene started
  static double UnscaledSinceStart() { return unscaledSinceStart; }
  static long FrameCount() { return frameCount; }
  static bool InFixedStep() { return inFixedStep; }
  static long FixedStepCount() { return fixedStepCount; }

  // Local wall-clock date and time; tests may pin it.
  static LocalClock::time_point LocalNow() { return localNowOverride ? *localNowOverride : LocalClock::now(); }
  static void SetLocalNowForTests(std::optional<LocalClock::time_point> now) { localNowOverride = now; }

  // Called by the scene once per frame with the real elapsed time.
  static void BeginFrame(float realSeconds);
  static void Reset();

 private:
  friend class Scene;
  static inline float deltaTime = 0.0f;
  static inline float unscaledDeltaTime = 0.0f;
  static inline float timeScale = 1.0f;
  static inline float fixedDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline double sinceStart = 0.0;
  static inline double unscaledSinceStart = 0.0;
  static inline long frameCount = 0;
  static inline bool inFixedStep = false;
  static inline long fixedStepCount = 0;
  static inline std::optional<LocalClock::time_point> localNowOverride;
};

}  // namespace Engine
