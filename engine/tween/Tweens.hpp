#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/tween/Path.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tweener.hpp"

namespace Engine::Tweens {

// Hands a new top-level tween to the active scene's TweenSystem (it plays from the next system step).
void Register(const TweenPtr& tween);

// Any value reached through a getter and a setter: float, int, Vector2/3/4, Color, Quaternion.
// T comes from `end`: To(get, set, 1.0f, 0.5f) tweens a float, To(get, set, 10, 0.5f) an int.
template <class T>
std::shared_ptr<Tweener<T>> To(std::type_identity_t<std::function<T()>> getter,
                               std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
  auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), std::move(end), duration);
  Register(tween);
  return tween;
}

// An empty sequence, to fill with Append/Insert/....
std::shared_ptr<Engine::Sequence> Sequence();

// A point moving along a path: setter receives each point.
std::shared_ptr<Tween> Path(std::function<void(Vector3)> setter, Engine::Path path, float duration);

// Conveniences on a transform: id = the transform, linked to its object (they stop when it is destroyed).
std::shared_ptr<Tweener<Vector3>> Move(Transform& target, const Vector3& worldPosition, float duration);
std::shared_ptr<Tweener<Vector3>> LocalMove(Transform& target, const Vector3& localPosition, float duration);
std::shared_ptr<Tweener<Vector3>> Scale(Transform& target, const Vector3& localScale, float duration);
std::shared_ptr<Tweener<Vector3>> Scale(Transform& target, float uniformScale, float duration);
std::shared_ptr<Tweener<Quaternion>> LocalRotate(Transform& target, const Quaternion& localRotation, float duration);
// The world position along a path through worldPoints, starting at the first of them.
std::shared_ptr<Tween> Path(Transform& target, std::vector<Vector3> worldPoints, float duration,
                            PathType type = PathType::CatmullRom, int resolution = 10);

}  // namespace Engine::Tweens
