#include "engine/core/Scene.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/FrameFailure.hpp"
#include "engine/core/Time.hpp"

namespace Engine {

namespace {
Scene* activeScene = nullptr;
int nextInstanceId = 1;
}  // namespace

Scene::Scene() : previousActive_(activeScene) {
  activeScene = this;
  Time::Reset();
}

Scene::~Scene() {
  DestroyAllNow();
  routines_.clear();
  delayed_.clear();
  systems_.clear();
  if (activeScene == this) activeScene = previousActive_;
}

Scene* Scene::Active() { return activeScene; }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), nextInstanceId++)));
  GameObject& go = *objects_.back();
  if (parent) go.transform().SetParent(parent, false);
  return go;
}

GameObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
  GameObject* created = nullptr;
  Batch([&] {
    GameObject& go = CreateObject(objectTemplate.name, parent);
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    if (objectTemplate.build) objectTemplate.build(go);
    created = &go;
  });
  return *created;
}

void Scene::Batch(const std::function<void()>& build) {
  ++batchDepth_;
  try {
    build();
  } catch (...) {
    --batchDepth_;
    throw;
  }
  if (--batchDepth_ > 0) return;
  std::vector<Component*> pending;
  pending.swap(pendingAwake_);
  startsDue_ = true;
  for (Component* c : pending) {
    c->awoken_ = true;
    c->Awake();
  }
  for (Component* c : pending) c->gameObject().RefreshEnabledHooks();
}

void Scene::Register(Component* component) {
  components_.push_back(component);
  ++componentsVersion_;
  component->order_ = nextOrder_++;
  hookLists_[Unstarted].push_back(component);
  startsDue_ = true;
  if (batchDepth_ > 0) {
    pendingAwake_.push_back(component);
  } else {
    AwakeAndEnable(component);
  }
}

void Scene::AwakeAndEnable(Component* component) {
  startsDue_ = true;
  component->awoken_ = true;
  component->Awake();
  component->gameObject().RefreshEnabledHooks();
}

void Scene::MarkForDestruction(GameObject& object) {
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  pendingDestroy_.push_back(&object);
  for (auto& c : object.components_) c->destroyRequested_ = true;
  for (Transform* child : object.transform().Children()) MarkForDestruction(child->gameObject());
}

void Scene::Destroy(GameObject& object) {
  MarkForDestruction(object);
  if (!inFrame_) FlushDestroyed();
}

void Scene::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  pendingComponentDestroy_.push_back(&component);
  if (!inFrame_) FlushDestroyed();
}

void Scene::Compose() {
  if (composer_) Batch([&] { composer_(*this); });
}

void Scene::Reload() {
  if (inFrame_) {
    reloadRequested_ = true;
    return;
  }
  DestroyAllNow();
  for (auto& s : systems_) s->OnSceneCleared(*this);
  Compose();
}

void Scene::DestroyAllNow() {
  for (auto& o : objects_) MarkForDestruction(*o);
  FlushDestroyed();
}

void Scene::Prefetch(const Component* c) {
  __builtin_prefetch(c);
  __builtin_prefetch(&c->enabled_);
}

bool Scene::Live(const Component* c) { return !c->destroyRequested_ && c->awoken_ && c->enabled_ && c->objectActive_; }

namespace {

// Runs one hook of the frame; what it throws is reported (once per kind) and the frame goes on.
template <class F>
void Guarded(std::string_view phase, const Component* component, F&& hook) noexcept {
  try {
    hook();
  } catch (...) {
    ReportFrameFailure(phase, component, std::current_exception());
  }
}

template <class F>
void GuardedSystem(std::string_view phase, const SceneSystem& system, F&& step) noexcept {
  try {
    step();
  } catch (...) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(system).name(), nullptr, nullptr, &status);
    const std::string where = status == 0 && name ? name : typeid(system).name();
    std::free(name);
    ReportFrameFailure(phase, where, std::current_exception());
  }
}

}  // namespace

namespace {
// The passes below read a few flags of every component of their list, and the components lie
// scattered in memory: asking for those of a later entry lets the loads overlap.
constexpr size_t FlagsAhead = 8;
}  // namespace

// Components added by a hook wait for the next pass, as they are not yet in this pass's range.
void Scene::RunStarts() {
  if (!startsDue_) return;
  startsDue_ = false;  // a hook below that makes another component live sets it again
  std::vector<Component*>& list = hookLists_[Unstarted];
  const size_t n = list.size();
  bool started = false;
  for (size_t i = 0; i < n; ++i) {
    if (i + FlagsAhead < n) Prefetch(list[i + FlagsAhead]);
    Component* c = list[i];
    if (c->started_ || !Live(c)) continue;
    c->started_ = started = true;
    JoinHookLists(c);
    Guarded("Start", c, [c] { c->Start(); });
  }
  if (started) std::erase_if(list, [](const Component* c) { return c->started_; });
}

void Scene::JoinHookLists(Component* started) {
  for (HookList which : {FixedUpdates, Updates, LateUpdates}) {
    std::vector<Component*>& list = hookLists_[which];
    const auto at = std::upper_bound(list.begin(), list.end(), started->order_,
                                     [](unsigned long long order, const Component* c) { return order < c->order_; });
    list.insert(at, started);
  }
}

template <class Hook>
void Scene::RunFrameHook(HookList which, Component::Hook bit, std::string_view phase, Hook&& hook) {
  std::vector<Component*>& list = hookLists_[which];
  const size_t n = list.size();
  bool lacking = false;
  for (size_t i = 0; i < n; ++i) {
    if (i + FlagsAhead < n) Prefetch(list[i + FlagsAhead]);
    Component* c = list[i];
    if (!Live(c) || !c->started_) continue;
    Guarded(phase, c, [&] { hook(c); });
    lacking = lacking || c->Lacks(bit);
  }
  if (lacking) std::erase_if(list, [bit](const Component* c) { return c->Lacks(bit); });
}

void Scene::RebuildHookLists() {
  startsDue_ = true;
  for (auto& list : hookLists_) list.clear();
  for (Component* c : components_) {
    if (!c->started_) {
      hookLists_[Unstarted].push_back(c);
      continue;
    }
    if (!c->Lacks(Component::FixedUpdateHook)) hookLists_[FixedUpdates].push_back(c);
    if (!c->Lacks(Component::UpdateHook)) hookLists_[Updates].push_back(c);
    if (!c->Lacks(Component::LateUpdateHook)) hookLists_[LateUpdates].push_back(c);
  }
}

void Scene::Tick(float realSeconds) {
  inFrame_ = true;
  struct FrameGuard {
    Scene* s;
    ~FrameGuard() { s->inFrame_ = false; }
  } guard{this};

  Time::BeginFrame(realSeconds);
  for (auto& s : systems_) GuardedSystem("BeginFrame", *s, [&] { s->BeginFrame(*this); });
  RunStarts();

  fixedAccumulator_ += Time::DeltaTime();
  const double step = Time::FixedDeltaTime();
  while (fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    Time::inFixedStep = true;
    RunFrameHook(FixedUpdates, Component::FixedUpdateHook, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    for (auto& s : systems_) GuardedSystem("FixedStep", *s, [&] { s->FixedStep(*this, static_cast<float>(step)); });
    ++Time::fixedStepCount;
    ResumeRoutines(RoutinePhase::FixedStep);
    Time::inFixedStep = false;
  }

  RunFrameHook(Updates, Component::UpdateHook, "Update", [](Component* c) { c->Update(); });
  ResumeRoutines(RoutinePhase::Frame);
  RunDelayedCalls();
  RunFrameHook(LateUpdates, Component::LateUpdateHook, "LateUpdate", [](Component* c) { c->LateUpdate(); });
  for (auto& s : systems_) GuardedSystem("AfterLateUpdate", *s, [&] { s->AfterLateUpdate(*this); });
  for (auto& s : systems_) GuardedSystem("Render", *s, [&] { s->Render(*this); });

  FlushDestroyed();
  if (reloadRequested_) {
    reloadRequested_ = false;
    inFrame_ = false;
    Reload();
  }
}

// ---- routines -------------------------------------------------------------------------------

void Scene::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid() || owner.destroyRequested_) return;
  Routine::Handle root = routine.Release();
  routines_.push_back({&owner, owner.LifeToken(), root});
  RunRoutine(root);  // runs at once up to its first wait
}

Scene::RoutineEntry* Scene::FindRoutine(Routine::Handle root) {
  for (auto& e : routines_)
    if (e.root == root) return &e;
  return nullptr;
}

bool Scene::IsRunning(Routine::Handle root) const {
  return std::find(runningRoutines_.begin(), runningRoutines_.end(), root) != runningRoutines_.end();
}

void Scene::RunRoutine(Routine::Handle root) {
  Routine::Handle leaf = root;
  while (leaf.promise().child) leaf = leaf.promise().child;
  runningRoutines_.push_back(root);
  leaf.resume();
  runningRoutines_.pop_back();
  RoutineEntry* entry = FindRoutine(root);
  const bool stoppedMeanwhile = entry && entry->finished;
  if (!root.done() && !stoppedMeanwhile) return;
  std::exception_ptr error = root.done() ? root.promise().error : nullptr;
  if (entry) {
    entry->finished = true;
    entry->root = {};
  }
  root.destroy();
  if (error) std::rethrow_exception(error);
}

void Scene::ResumeRoutines(RoutinePhase phase) {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    const RoutineEntry& e = routines_[i];
    if (e.finished || !e.root || e.token.expired() || e.owner->destroyRequested_) continue;
    Routine::Handle leaf = e.root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    const auto& p = leaf.promise();
    bool ready = false;
    if (phase == RoutinePhase::FixedStep) {
      ready = p.wait == Routine::WaitKind::FixedStep && static_cast<double>(Time::FixedStepCount()) > p.until;
    } else {
      switch (p.wait) {
        case Routine::WaitKind::None: ready = true; break;
        case Routine::WaitKind::NextFrame: ready = static_cast<double>(Time::FrameCount()) > p.until; break;
        case Routine::WaitKind::Seconds: ready = Time::SinceStart() + 1e-6 >= p.until; break;
        case Routine::WaitKind::RealSeconds: ready = Time::UnscaledSinceStart() + 1e-6 >= p.until; break;
        case Routine::WaitKind::Until: ready = !p.condition || p.condition(); break;
        case Routine::WaitKind::FixedStep: ready = false; break;
      }
    }
    // RunRoutine may append to routines_: e is not used afterwards.
    if (ready) {
      Component* owner = e.owner;
      Guarded("routine", owner, [&] { RunRoutine(e.root); });
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return r.finished; }),
                  routines_.end());
}

void Scene::StopRoutines(Component& owner) {
  for (auto& e : routines_) {
    if (e.owner != &owner || e.finished) continue;
    e.finished = true;
    // A routine that stops itself (or its caller) is freed once it suspends, not while it runs.
    if (e.root && !IsRunning(e.root)) {
      e.root.destroy();
      e.root = {};
    }
  }
}

size_t Scene::RunningRoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const RoutineEntry& e) { return !e.finished && !e.token.expired(); }));
}

void Scene::InvokeAfter(Component& owner, float seconds, std::function<void()> fn) {
  delayed_.push_back({&owner, owner.LifeToken(), Time::SinceStart() + seconds, std::move(fn)});
}

void Scene::CancelInvokes(Component& owner) {
  for (auto& d : delayed_)
    if (d.owner == &owner) d.cancelled = true;
}

void Scene::RunDelayedCalls() {
  const size_t n = delayed_.size();
  for (size_t i = 0; i < n; ++i) {
    if (delayed_[i].cancelled || delayed_[i].token.expired() || delayed_[i].owner->destroyRequested_) {
      delayed_[i].cancelled = true;
      continue;
    }
    if (Time::SinceStart() + 1e-6 < delayed_[i].due) continue;
    delayed_[i].cancelled = true;
    auto fn = std::move(delayed_[i].fn);
    Guarded("delayed call", delayed_[i].owner, fn);
  }
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedCall& d) { return d.cancelled; }),
                 delayed_.end());
}

// ---- destruction ----------------------------------------------------------------------------

void Scene::FreeComponent(Component* component) {
  ReleaseComponent(component);
  auto it = std::find(components_.begin(), components_.end(), component);
  if (it != components_.end()) {
    *it = nullptr;
    ++freedComponents_;
  }
}

void Scene::ReleaseComponent(Component* component) {
  for (auto& e : routines_) {
    if (e.owner != component || e.finished) continue;
    e.finished = true;
    if (e.root && !IsRunning(e.root)) {
      e.root.destroy();
      e.root = {};
    }
  }
  for (auto& d : delayed_)
    if (d.owner == component) d.cancelled = true;
  ++componentsVersion_;
  auto pa = std::find(pendingAwake_.begin(), pendingAwake_.end(), component);
  if (pa != pendingAwake_.end()) pendingAwake_.erase(pa);
}

void Scene::DestroyNow(std::vector<GameObject*> objects) {
  // Hooks first, for every object, while the whole group still exists.
  for (GameObject* o : objects) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->enabledHookActive_) {
        c->enabledHookActive_ = false;
        Guarded("OnDisable", c, [c] { c->OnDisable(); });
      }
    }
  }
  // A hook that throws must not leave the group half destroyed.
  for (GameObject* o : objects)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (Component* c = o->components_[i].get(); c->awoken_) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
  for (GameObject* o : objects)
    for (auto& s : systems_) s->OnObjectDestroying(*o);
  for (GameObject* o : objects) {
    for (auto& c : o->components_) {
      ReleaseComponent(c.get());
      c->freed_ = true;
    }
    o->transform().DetachFromParent();
    for (Transform* child : o->transform().Children()) child->parent_ = nullptr;
    o->transform().children_.clear();
    Transform::HierarchyChanged();
  }
  // Their entries in components_ are cleared in one pass, not one search each.
  for (Component*& c : components_)
    if (c && c->freed_) {
      c = nullptr;
      ++freedComponents_;
    }
  // Out of objects_ in one pass (the rest keep their order), then freed in the group's order.
  std::vector<GameObject*> group(objects);
  std::sort(group.begin(), group.end());
  std::vector<GameObject*> found;
  found.reserve(group.size());
  size_t kept = 0;
  for (auto& p : objects_) {
    if (std::binary_search(group.begin(), group.end(), p.get())) {
      found.push_back(p.release());
      continue;
    }
    if (&objects_[kept] != &p) objects_[kept] = std::move(p);
    ++kept;
  }
  objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(kept), objects_.end());
  std::sort(found.begin(), found.end());
  for (GameObject* o : objects)
    if (std::binary_search(found.begin(), found.end(), o)) delete o;
}

void Scene::FlushDestroyed() {
  // Hooks may destroy more: loop until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pendingComponentDestroy_);
    for (Component* c : comps) {
      GameObject& o = c->gameObject();
      if (o.destroyRequested_) continue;  // goes with its object
      if (c->enabledHookActive_) {
        c->enabledHookActive_ = false;
        Guarded("OnDisable", c, [c] { c->OnDisable(); });
      }
      if (c->awoken_) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
      FreeComponent(c);
      auto it = std::find_if(o.components_.begin(), o.components_.end(), [c](const auto& p) { return p.get() == c; });
      if (it != o.components_.end()) {
        o.lookups_.Forget();  // its destructor, run inside the erase, finds what is there then
        o.components_.erase(it);
        o.lookups_.Forget();
      }
    }
    std::vector<GameObject*> objs;
    objs.swap(pendingDestroy_);
    if (!objs.empty()) DestroyNow(std::move(objs));
  }
  if (freedComponents_ > 0) {
    freedComponents_ = 0;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    RebuildHookLists();  // they may hold the freed
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.finished; }),
                  routines_.end());
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& o : objects_)
    if (!o->destroyRequested_ && o->name == name && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (const auto& o : objects_)
    if (!o->destroyRequested_ && o->tag == tag && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

}  // namespace Engine
