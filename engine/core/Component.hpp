#pragma once
#include <functional>
#include <memory>

#include "engine/core/Collision.hpp"
#include "engine/core/Routine.hpp"

namespace Engine {

class GameObject;
class Transform;
class Scene;

// Base of every behaviour attached to a game object. The scene calls the hooks:
//   Awake        once, when the component is created (added or instantiated), even on an inactive object
//   OnEnable     when it becomes enabled and its object active in the hierarchy
//   Start        once, before its first Update
//   FixedUpdate  every physics step      Update / LateUpdate   every frame, before / after routines
//   OnCollisionEnter / OnTriggerEnter   on the first step its object touches another / enters a trigger
//   OnPointerDown  when the primary pointer goes down on its object's collider
//   OnDisable    when it stops being enabled-and-active      OnDestroy   when it is destroyed
// Frame hooks run only while enabled and active; subscriptions made in Awake stay.
class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // False once Destroy was called on it or its object (it still exists until the end of the frame).
  bool IsAlive() const { return !destroyRequested_; }
  // A weak token that expires when the component is freed: see Ref<T>.
  std::weak_ptr<void> LifeToken() const { return life_; }

  // Routines: C++20 coroutines returning Routine, stepped by the scene. They end with the component.
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  // Calls fn after `seconds` of scaled time, unless the component is gone or CancelInvokes was called.
  void InvokeAfter(float seconds, std::function<void()> fn);
  void CancelInvokes();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Component& otherCollider) {}
  virtual void OnPointerDown() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Scene;
  // The per-frame hooks. Each one's own default, the first time the scene calls it, notes that the
  // class has no such hook, and the scene calls it no more. They are private so that no override can
  // reach them as its base's (that would look like a class without the hook); overriding them is open.
  enum Hook : unsigned char { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4 };
  virtual void FixedUpdate() { lacks_ |= FixedUpdateHook; }
  virtual void Update() { lacks_ |= UpdateHook; }
  virtual void LateUpdate() { lacks_ |= LateUpdateHook; }
  bool Lacks(Hook hook) const { return (lacks_ & hook) != 0; }

  GameObject* gameObject_ = nullptr;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledHookActive_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyRequested_ = false;
  unsigned char lacks_ = 0;   // Hook bits of the per-frame hooks its class does not override
  bool objectActive_ = true;  // its object's ActiveInHierarchy, kept with it, read by the frame's passes
  bool freed_ = false;        // its object's destruction is freeing it (DestroyNow)
  unsigned long long order_ = 0;  // when it joined its scene: the frame hooks run in this order
};

// A non-owning reference that notices when its target is freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) { Reset(target); }  // NOLINT: implicit by design, like a pointer
  void Reset(T* target) {
    ptr_ = target;
    token_ = target ? target->LifeToken() : std::weak_ptr<void>();
  }
  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace Engine
