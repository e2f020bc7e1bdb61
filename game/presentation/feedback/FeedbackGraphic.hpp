#pragma once
#include <array>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

// A pool of short-lived pop-ups of one UI graphic (a text label or an image) shown over the UI at
// the screen position of a world point: each grows in, drifts up by hideOffset, fades out and goes
// inactive. The template graphic (supplied by the subclass, a child in the composition) is never
// shown itself; copies of it are made on first use, one per slot, and reused in turn, so an
// eleventh pop-up within one animation cuts the oldest short.
//
// The component's own rectangle should fill its canvas: copies are anchored at its centre and
// placed by the canvas size. Pop-ups run on unscaled time (a slow-motion flight or a pause does
// not hold them on screen) and never take touches.
template <class T>
class FeedbackGraphic : public Engine::Component {
 public:
  static constexpr int PoolSize = 10;

  float showDuration = 0.25f;  // grow-in, s
  float hideDuration = 0.75f;  // fade-out, s
  float hideOffset = 200.0f;   // upward drift over the whole animation, canvas units

  // Shows the next pooled copy at the screen position of worldPosition and returns it, so the
  // caller can set its content. Null while there is no template graphic.
  T* Show(const Engine::Vector3& worldPosition) {
    if (!EnsureReady()) return nullptr;
    const Engine::Vector2 position = ToAnchoredPosition(worldPosition);
    const int slot = currentIndex;
    if (animationSequencePool[slot]) animationSequencePool[slot]->Kill(false);
    T* copy = graphicPool[slot].Get();
    if (!copy) {
      copy = CreateCopy(slot);
      graphicPool[slot] = copy;
    }
    copy->transform().localScale = Engine::Vector3(0.0f);
    copy->color = originalColor;
    animationSequencePool[slot] = Animate(*copy, position);
    currentIndex = (currentIndex + 1) % PoolSize;
    return copy;
  }

  // The slot the next Show uses, and the copy of a slot (null before its first use).
  int CurrentIndex() const { return currentIndex; }
  T* PooledGraphic(int slot) const { return graphicPool[slot].Get(); }

  // The template graphic.
  virtual T* Graphic() const = 0;

 protected:
  void Start() override { EnsureReady(); }

  // Copies what a pop-up looks like from the template into a fresh copy.
  virtual void CopyLook(const T& from, T& to) const = 0;

 private:
  bool EnsureReady() {
    if (ready) return true;
    T* graphic = Graphic();
    if (!graphic) return false;
    canvas = gameObject().template GetComponentInParent<Engine::Canvas>();
    originalColor = graphic->color;
    graphic->gameObject().SetActive(false);
    currentIndex = 0;
    ready = true;
    return true;
  }

  Engine::Vector2 CanvasSize() const {
    if (!canvas) return Engine::Vector2(0.0f);
    if (auto* rect = canvas->gameObject().template GetComponent<Engine::RectTransform>();
        rect && !canvas->IsRootCanvas())
      return rect->Size();
    return canvas->Size();
  }

  Engine::Vector2 ToAnchoredPosition(const Engine::Vector3& worldPosition) const {
    Engine::Camera* camera = Engine::Camera::Main(scene());
    if (!camera) return Engine::Vector2(0.0f);
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
    const Engine::Vector2 size = CanvasSize();
    return Engine::Vector2(viewport.x, viewport.y) * size - size * 0.5f;
  }

  T* CreateCopy(int slot) {
    const T& source = *Graphic();
    Engine::GameObject& object =
        scene().CreateObject(source.gameObject().name + " " + std::to_string(slot), &transform());
    object.SetActive(false);
    auto* rect = object.AddComponent<Engine::RectTransform>();
    const Engine::RectTransform* sourceRect = source.rectTransform();
    rect->Pin(Engine::Vector2(0.5f), sourceRect ? sourceRect->Size() : Engine::Vector2(100.0f));
    T* copy = object.AddComponent<T>();
    CopyLook(source, *copy);
    copy->raycastTarget = false;  // a pop-up over the table must not swallow the player's press
    return copy;
  }

  Engine::SequencePtr Animate(T& copy, Engine::Vector2 position) {
    auto* rect = copy.gameObject().template GetComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition(position);
    copy.gameObject().SetActive(true);

    T* target = &copy;
    Engine::GameObject* object = &copy.gameObject();
    auto sequence = Engine::Tweens::Sequence();
    sequence->SetUpdate(true).SetLink(*this);
    sequence->Insert(0.0f, Engine::Tweens::Scale(copy.transform(), 1.0f, showDuration)->SetEase(Engine::Ease::OutBack));
    sequence->Insert(0.0f, Engine::Tweens::To<Engine::Vector2>(
                               [rect] { return rect->AnchoredPosition(); },
                               [rect](Engine::Vector2 v) { rect->SetAnchoredPosition(v); },
                               position + Engine::Vector2(0.0f, hideOffset), showDuration + hideDuration)
                               ->SetEase(Engine::Ease::OutCubic));
    sequence->Insert(showDuration,
                     Engine::Tweens::To<float>([target] { return target->color.a; },
                                               [target](float a) { target->color.a = a; }, 0.0f, hideDuration)
                         ->SetEase(Engine::Ease::OutCubic));
    sequence->AppendCallback([object] { object->SetActive(false); });
    return sequence;
  }

  Engine::Canvas* canvas = nullptr;  // the canvas that holds the component; its size places pop-ups
  Engine::Color originalColor;
  std::array<Engine::SequencePtr, PoolSize> animationSequencePool{};
  std::array<Engine::Ref<T>, PoolSize> graphicPool{};
  int currentIndex = 0;
  bool ready = false;
};
