#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A moment of a clip that calls back into the game (for example a component's operation once a
// cloud has appeared). It fires once per pass of the clip, when the play head reaches its time.
struct AnimationEvent {
  float time = 0.0f;
  std::function<void(GameObject&)> callback;
};

// An animation written as code: the pose of the animated object at any time of the clip.
struct AnimationClip {
  std::string name;
  float duration = 1.0f;  // seconds; 0 is a pose with no motion
  bool loop = false;      // a looping clip wraps; a non-looping one holds its last pose
  std::function<void(GameObject& target, float time)> sample;
  std::vector<AnimationEvent> events;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace Engine
