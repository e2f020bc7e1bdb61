#include "game/presentation/camera/CameraBlink.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/PostProcessVolume.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/framework/events/SystemRecords.hpp"

void CameraBlink::Awake() {
  if (!volume) volume = gameObject().GetComponent<Engine::PostProcessVolume>();
  if (volume) volume->weight = 0.0f;
  Orvel::Event<CameraBlinkRequested>::AddListener(this, &CameraBlink::OnCameraBlinkRequested);
}

void CameraBlink::OnDestroy() {
  Orvel::Event<CameraBlinkRequested>::RemoveListener(this, &CameraBlink::OnCameraBlinkRequested);
}

void CameraBlink::OnCameraBlinkRequested(const CameraBlinkRequested&) {
  if (!volume) return;
  // The running blink ends first: completing it fades the weight to 0, which must not undo the
  // new flash (a blink during a blink would otherwise show nothing).
  if (animationSequence) animationSequence->Complete();
  volume->weight = 1.0f;
  Engine::PostProcessVolume* target = volume;
  auto fade = Engine::Tweens::To<float>([target] { return target->weight; }, [target](float w) { target->weight = w; },
                                        0.0f, animationDuration);
  animationSequence = Engine::Tweens::Sequence();
  animationSequence->Insert(0.0f, fade);
  animationSequence->SetLink(*this);
}
