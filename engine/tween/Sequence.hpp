#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.hpp"

namespace Engine {

// A timeline of tweens and callbacks. Children are placed at moments and played by the sequence, not by
// the system (their own SetUpdate is ignored, their delay shifts their place, endless loops count once).
// Build it completely before its first update. Children at the same moment run in the order added.
//
// A callback runs when the play head reaches or passes its moment; a zero-length sequence plays
// everything at its first update (never inside the call that built it).
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(Tween& tween);            // after everything so far
  Sequence& Insert(float at, Tween& tween);  // at a moment; the sequence grows to hold it
  Sequence& Join(Tween& tween);              // with the previously appended or inserted tween
  Sequence& AppendInterval(float seconds);   // a pause at the end
  Sequence& AppendCallback(Callback fn);     // at the current end
  Sequence& InsertCallback(float at, Callback fn);
  Sequence& Append(const TweenPtr& tween) { return Append(*tween); }
  Sequence& Insert(float at, const TweenPtr& tween) { return Insert(at, *tween); }
  Sequence& Join(const TweenPtr& tween) { return Join(*tween); }

 protected:
  void Render(float from, float to, bool runCallbacks) override;
  void Rewind() override;

 private:
  struct Item {
    float start = 0.0f;
    float end = 0.0f;
    TweenPtr tween;     // either a tween
    Callback callback;  // or a callback
  };
  void Place(Item item);
  std::vector<Item> items_;  // by start, then by order added
  float lastPlacedAt_ = 0.0f;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace Engine
