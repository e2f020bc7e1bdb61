#pragma once
#include "engine/core/Component.hpp"

// Base of the reusable UI animations that panels and widgets play on demand. On its first frame it
// plays itself when autoPlay is set, and otherwise stops itself.
class UIAnimation : public Engine::Component {
 public:
  bool autoPlay = false;

  virtual void Play() { isPlaying = true; }
  virtual void Stop() { isPlaying = false; }
  bool IsPlaying() const { return isPlaying; }

 protected:
  void Start() override;

  bool isPlaying = false;
};
