#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

struct LevelStarted;
struct LevelFinished;
struct StopDrag;

// First-play guidance: on the very first level, until the player's first launch, a hand shows what
// to do with the food waiting in front: it presses on it, slides it to one side and the other, and
// lets go, over and over. Gone with the first launch and never shown again in this run; other levels
// never show it. Only looks: it takes no touches.
class FirstPlayGuide : public Engine::Component {
 public:
  Engine::Ref<Engine::CanvasGroup> hand;          // the hand's picture, its group fades it
  Engine::Ref<Engine::RectTransform> canvasRect;  // the canvas it moves on
  float cycleSeconds = 2.6f;
  float slide = 170.0f;  // canvas units to each side of the food

  bool IsGuiding() const { return guiding; }
  void OnLevelStarted(const LevelStarted& record);
  void OnLevelFinished(const LevelFinished& record);
  void OnStopDrag(const StopDrag& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Stop();
  bool guiding = false;
  bool launched = false;
  float clock = 0.0f;
};
