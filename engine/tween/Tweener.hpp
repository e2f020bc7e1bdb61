#pragma once
#include <cmath>
#include <functional>
#include <utility>

#include "engine/math/Math.hpp"
#include "engine/tween/Tween.hpp"

namespace Engine {

// How a tweened value of type T moves between its start and end at eased progress e (e may leave [0, 1]
// for the Back and Elastic curves, so these do not clamp).
template <class T>
struct TweenLerp {
  static T At(const T& a, const T& b, float e) { return a + (b - a) * e; }
};
template <>
struct TweenLerp<int> {
  // Rounded to the nearest integer, so a count shows every number on its way.
  static int At(int a, int b, float e) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * e));
  }
};
template <>
struct TweenLerp<Color> {
  static Color At(const Color& a, const Color& b, float e) {
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
  }
};
template <>
struct TweenLerp<Quaternion> {
  static Quaternion At(const Quaternion& a, const Quaternion& b, float e) { return glm::slerp(a, b, e); }
};

// A tween of one value reached through a getter and a setter. The start value is read by the getter
// when the tween starts (its first update, or when a sequence reaches it), unless SetFrom fixed it.
template <class T>
class Tweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  Tweener(Getter getter, Setter setter, T end, float duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {
    duration_ = duration < 0.0f ? 0.0f : duration;
  }

  Tweener& SetFrom(T start) {
    start_ = std::move(start);
    fromSet_ = true;
    return *this;
  }
  const T& StartValue() const { return start_; }
  const T& EndValue() const { return end_; }

 protected:
  void Startup() override {
    if (!fromSet_ && getter_) start_ = getter_();
  }
  void Render(float, float to, bool) override {
    if (setter_) setter_(TweenLerp<T>::At(start_, end_, EasedProgress(to)));
  }

 private:
  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
  bool fromSet_ = false;
};

}  // namespace Engine
