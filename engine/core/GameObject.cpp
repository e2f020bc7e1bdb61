#include "engine/core/GameObject.hpp"

#include "engine/core/Scene.hpp"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string objectName, int instanceId)
    : name(std::move(objectName)), scene_(&scene), instanceId_(instanceId), transform_(*this) {}

// The components are freed after this body, and their destructors may still look components up.
GameObject::~GameObject() { lookups_.Close(); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshEnabledHooks();
}

void GameObject::OnParentChanged() { RefreshEnabledHooks(); }

void GameObject::RefreshEnabledHooks() {
  // Every change of an active flag or of a parent passes here and walks down the subtree, so the
  // cached flag is always that of the whole chain; frame hooks read it for every component.
  const Transform* parent = transform_.Parent();
  activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  const bool active = activeInHierarchy_;
  for (const auto& c : components_) c->objectActive_ = active;
  scene_->startsDue_ = true;
  // Hooks may add components or children: walk by index over what exists now.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->awoken_) continue;
    const bool should = active && c->enabled_ && !c->destroyRequested_ && !destroyRequested_;
    if (should == c->enabledHookActive_) continue;
    c->enabledHookActive_ = should;
    if (should)
      c->OnEnable();
    else
      c->OnDisable();
  }
  const std::vector<Transform*> children = transform_.Children();
  for (Transform* child : children) child->gameObject().RefreshEnabledHooks();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->objectActive_ = activeInHierarchy_;
  components_.push_back(std::move(component));
  lookups_.Forget();
  scene_->Register(raw);
}

void GameObject::SendCollisionEnter(const Collision& collision) {
  if (!ActiveInHierarchy()) return;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnCollisionEnter(collision);
}

void GameObject::SendTriggerEnter(Component& otherCollider) {
  if (!ActiveInHierarchy()) return;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnTriggerEnter(otherCollider);
}

void GameObject::SendPointerDown() {
  if (!ActiveInHierarchy()) return;
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->enabled_) components_[i]->OnPointerDown();
}

}  // namespace Engine
