#include "engine/tween/Tweens.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace Engine {

namespace {
class PathTweener : public Tween {
 public:
  PathTweener(std::function<void(Vector3)> setter, Engine::Path path, float duration)
      : setter_(std::move(setter)), path_(std::move(path)) {
    duration_ = duration < 0.0f ? 0.0f : duration;
  }

 protected:
  void Render(float, float to, bool) override {
    if (setter_) setter_(path_.PointAt(EasedProgress(to)));
  }

 private:
  std::function<void(Vector3)> setter_;
  Engine::Path path_;
};

template <class T>
std::shared_ptr<Tweener<T>> OnTransform(Transform& target, std::shared_ptr<Tweener<T>> tween) {
  tween->SetId(&target).SetLink(target.gameObject());
  return tween;
}
}  // namespace

namespace Tweens {

void Register(const TweenPtr& tween) {
  if (TweenSystem* system = TweenSystem::Current()) system->Add(tween);
}

std::shared_ptr<Engine::Sequence> Sequence() {
  auto sequence = std::make_shared<Engine::Sequence>();
  Register(sequence);
  return sequence;
}

std::shared_ptr<Tween> Path(std::function<void(Vector3)> setter, Engine::Path path, float duration) {
  auto tween = std::make_shared<PathTweener>(std::move(setter), std::move(path), duration);
  Register(tween);
  return tween;
}

std::shared_ptr<Tweener<Vector3>> Move(Transform& target, const Vector3& worldPosition, float duration) {
  Transform* t = &target;
  return OnTransform(target, To<Vector3>([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); },
                                         worldPosition, duration));
}

std::shared_ptr<Tweener<Vector3>> LocalMove(Transform& target, const Vector3& localPosition, float duration) {
  Transform* t = &target;
  return OnTransform(target, To<Vector3>([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                                         localPosition, duration));
}

std::shared_ptr<Tweener<Vector3>> Scale(Transform& target, const Vector3& localScale, float duration) {
  Transform* t = &target;
  return OnTransform(
      target, To<Vector3>([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, localScale, duration));
}

std::shared_ptr<Tweener<Vector3>> Scale(Transform& target, float uniformScale, float duration) {
  return Scale(target, Vector3(uniformScale), duration);
}

std::shared_ptr<Tweener<Quaternion>> LocalRotate(Transform& target, const Quaternion& localRotation, float duration) {
  Transform* t = &target;
  return OnTransform(target, To<Quaternion>([t] { return t->localRotation; },
                                            [t](Quaternion q) { t->localRotation = q; }, localRotation, duration));
}

std::shared_ptr<Tween> Path(Transform& target, std::vector<Vector3> worldPoints, float duration, PathType type,
                            int resolution) {
  Transform* t = &target;
  auto tween =
      Path([t](Vector3 p) { t->SetPosition(p); }, Engine::Path(std::move(worldPoints), type, resolution), duration);
  tween->SetId(&target).SetLink(target.gameObject());
  return tween;
}

}  // namespace Tweens
}  // namespace Engine
