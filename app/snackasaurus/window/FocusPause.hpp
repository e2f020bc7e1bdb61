#pragma once
#include "engine/audio/AudioSystem.hpp"

namespace App {

// What the window does when the player switches to another program and back, as a phone does with
// a game sent to the background: on leaving, the store is saved (the player may never come back)
// and every sound goes quiet and holds where it is; on return the sound carries on. Frames stop
// meanwhile: the window's loop runs none while it is out of focus.
class FocusPause {
 public:
  explicit FocusPause(Engine::AudioSystem* audio) : audio_(audio) {}
  void OnFocusChanged(bool focused);

 private:
  Engine::AudioSystem* audio_;
};

}  // namespace App
