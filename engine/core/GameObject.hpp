#pragma once
#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentCast.hpp"
#include "engine/core/Transform.hpp"

namespace Engine {

class Scene;

namespace Internal {

// The last few answers of GetComponent<T> on one object, by class: what the scan gave, found
// again without visiting the components. The answer depends only on the list of components (in
// order) and their classes, so every change of the list forgets them all.
class LookupMemo {
 public:
  // The key of class T: the address of a variable of its own.
  template <class T>
  static const void* KeyOf() {
    static char key;
    return &key;
  }
  // Whether an answer for `key` is remembered; it is then in `found`.
  bool Find(const void* key, void*& found) const {
    for (std::size_t i = 0; i < Ways; ++i)
      if (keys_[i] == key) {
        found = answers_[i];
        return true;
      }
    return false;
  }
  void Remember(const void* key, void* answer) const {
    if (!open_) return;
    keys_[next_] = key;
    answers_[next_] = answer;
    next_ = (next_ + 1) % Ways;
  }
  void Forget() { keys_.fill(nullptr); }
  // From now on nothing is remembered (the object is being taken apart).
  void Close() {
    Forget();
    open_ = false;
  }

 private:
  static constexpr std::size_t Ways = 4;
  mutable std::array<const void*, Ways> keys_{};
  mutable std::array<void*, Ways> answers_{};
  mutable unsigned char next_ = 0;
  bool open_ = true;
};

}  // namespace Internal

// A named object in the scene: a transform in a hierarchy, a tag, a layer, an active flag and
// the components attached to it. Created and destroyed only through its Scene.
class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  // Unique, increasing in creation order.
  int GetInstanceID() const { return instanceId_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }
  // False once Destroy was called on it (it still exists, and still receives contacts, until the end of the frame).
  bool IsAlive() const { return !destroyRequested_; }
  std::weak_ptr<void> LifeToken() const { return life_; }

  // Adds a component. On a live object outside a build batch its Awake and OnEnable run at once;
  // inside Scene::Instantiate or a composition they run when the batch closes, after every field is set.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  // The first component of class T (or derived) in the order they were added; one marked for
  // destruction counts until it is freed at the end of the frame.
  template <class T>
  T* GetComponent() const {
    const void* key = Internal::LookupMemo::KeyOf<T>();
    if (void* found; lookups_.Find(key, found)) return static_cast<T*>(found);
    T* first = nullptr;
    for (const auto& c : components_)
      if ((first = ComponentCast<T>(c.get()))) break;
    lookups_.Remember(key, first);
    return first;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Delivered by the physics and input systems to every component of an active object.
  void SendCollisionEnter(const Collision& collision);
  void SendTriggerEnter(Component& otherCollider);
  void SendPointerDown();

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  GameObject(Scene& scene, std::string name, int instanceId);
  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  void RefreshEnabledHooks();  // runs OnEnable/OnDisable where enabled-and-active changed
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (Transform* child : transform_.Children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  int instanceId_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf_ of this object and every ancestor, kept by RefreshEnabledHooks
  bool destroyRequested_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;  // every change calls lookups_.Forget()
  Internal::LookupMemo lookups_;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace Engine
