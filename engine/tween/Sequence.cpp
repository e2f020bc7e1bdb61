#include "engine/tween/Sequence.hpp"

#include <algorithm>

namespace Engine {

namespace {
// Frame times summed in floating point land a hair off the moments they should hit (30 × 0.02 s vs
// 0.1 + 0.5): a moment this close counts as reached, so a callback and a tween ending at the same
// moment are always played in the same step.
constexpr float Reach = 1e-5f;
bool Reached(float moment, float position) { return moment <= position + Reach; }
}  // namespace

void Sequence::Place(Item item) {
  duration_ = std::max(duration_, item.end);
  const auto at =
      std::upper_bound(items_.begin(), items_.end(), item.start, [](float s, const Item& i) { return s < i.start; });
  items_.insert(at, std::move(item));
}

Sequence& Sequence::Insert(float at, Tween& tween) {
  if (&tween == this || tween.nested_) return *this;
  at = std::max(0.0f, at);
  tween.nested_ = true;
  if (tween.loops_ < 0) tween.loops_ = 1;
  const float start = at + tween.delay_;
  tween.delayLeft_ = 0.0f;
  lastPlacedAt_ = at;
  Place({start, start + static_cast<float>(tween.FullDuration()), tween.shared_from_this(), nullptr});
  return *this;
}

Sequence& Sequence::Append(Tween& tween) { return Insert(duration_, tween); }

Sequence& Sequence::Join(Tween& tween) { return Insert(lastPlacedAt_, tween); }

Sequence& Sequence::AppendInterval(float seconds) {
  duration_ += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) { return InsertCallback(duration_, std::move(fn)); }

Sequence& Sequence::InsertCallback(float at, Callback fn) {
  at = std::max(0.0f, at);
  Place({at, at, nullptr, std::move(fn)});
  return *this;
}

void Sequence::Render(float from, float to, bool runCallbacks) {
  const bool forward = to >= from;
  const size_t n = items_.size();
  for (size_t k = 0; k < n && IsActive(); ++k) {
    const size_t i = forward ? k : n - 1 - k;
    const Item item = items_[i];  // a copy: a callback may add to the sequence
    if (item.callback) {
      const bool crossed = forward ? (!Reached(item.start, from) && Reached(item.start, to))
                                   : (Reached(item.start, from) && !Reached(item.start, to));
      if (crossed && runCallbacks) item.callback();
      continue;
    }
    Tween& child = *item.tween;
    if (!child.IsActive()) continue;
    if (forward ? !Reached(item.start, to) : !child.started_) continue;  // not reached yet
    const double length = child.FullDuration();  // exactly what the child clamps to, so "already there" holds
    double local = std::clamp(static_cast<double>(to - item.start), 0.0, length);
    if (Reached(item.end, to)) local = length;
    if (child.started_ && local == child.elapsed_) continue;  // already there
    child.Goto(local, runCallbacks);
  }
}

void Sequence::Rewind() {
  for (size_t k = items_.size(); k-- > 0;) {
    Tween* child = items_[k].tween.get();
    if (child && child->IsActive() && child->started_) child->Goto(0.0, false);
  }
}

}  // namespace Engine
