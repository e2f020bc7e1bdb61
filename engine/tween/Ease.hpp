#pragma once

namespace Engine {

// Penner easing curves: map the linear progress t in [0, 1] to the eased progress. Every curve gives 0
// at t = 0 and 1 at t = 1; Back, Elastic leave [0, 1] in between.
enum class Ease {
  Unset,  // a tween that names no ease uses DefaultEase
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InBounce,
  OutBounce,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;
// How far the Back curves pull beyond their ends (about 10 %).
inline constexpr float DefaultOvershoot = 1.70158f;

// The eased progress at t (clamped to [0, 1]); Unset means DefaultEase. overshoot applies to the Back curves.
float EaseValue(Ease ease, float t, float overshoot = DefaultOvershoot);

}  // namespace Engine
