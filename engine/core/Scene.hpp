#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneSystem.hpp"

namespace Engine {

// The loaded scene: owns every object, steps a frame in a fixed order, schedules routines and
// delayed calls, and destroys what was marked for destruction at the end of the frame.
//
// A frame: systems' BeginFrame (input); Start of new components; as many fixed steps as scaled time
// allows (FixedUpdate, systems' FixedStep: simulation, contacts, triggers; routines waiting for a
// step); Update; routines and delayed calls whose time has come; LateUpdate; systems'
// AfterLateUpdate (tweens); systems' Render; destruction of marked objects (and a requested reload).
//
// A hook, routine, delayed call or system step that throws loses the rest of its own run only: the
// frame reports it (ReportFrameFailure: once per kind of failure) and goes on with everything else.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The most recently constructed scene that is still alive.
  static Scene* Active();

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position = Vector3(0.0f),
                          const Quaternion& rotation = Math::Identity(), Transform* parent = nullptr);
  // Marks the object, its children and their components for destruction at the end of the frame
  // (at once when no frame is running).
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  // Runs build with Awake/OnEnable of every component it adds deferred until it returns, so fields
  // set right after AddComponent are in place when Awake runs. Nests.
  void Batch(const std::function<void()>& build);

  // The function that fills the scene; Compose runs it, Reload destroys everything then runs it again
  // (at the end of the current frame when called from inside one).
  void SetComposer(std::function<void(Scene&)> composer) { composer_ = std::move(composer); }
  void Compose();
  void Reload();

  void Tick(float realSeconds);
  bool InFrame() const { return inFrame_; }

  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systems_.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Components of class T (or derived) in creation order; by default only those on active objects.
  // Components marked for destruction are not found.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : OfClass<T>()) {
      if (c->destroyRequested_ || c->gameObject().destroyRequested_) continue;
      if (!includeInactive && !c->gameObject().ActiveInHierarchy()) continue;
      out.push_back(ComponentCast<T>(c));
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : OfClass<T>()) {
      if (c->destroyRequested_ || c->gameObject().destroyRequested_) continue;
      if (!includeInactive && !c->gameObject().ActiveInHierarchy()) continue;
      return ComponentCast<T>(c);
    }
    return nullptr;
  }
  GameObject* Find(const std::string& name) const;        // an active, live object by name
  GameObject* FindWithTag(const std::string& tag) const;  // an active, live object by tag
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  size_t ObjectCount() const { return objects_.size(); }

  // Routine and delayed-call scheduling, reached through Component.
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(Component& owner);
  void InvokeAfter(Component& owner, float seconds, std::function<void()> fn);
  void CancelInvokes(Component& owner);
  size_t RunningRoutineCount() const;

 private:
  friend class GameObject;
  friend class Component;
  struct RoutineEntry {
    Component* owner;
    std::weak_ptr<void> token;
    Routine::Handle root;
    bool finished = false;
  };
  struct DelayedCall {
    Component* owner;
    std::weak_ptr<void> token;
    double due;
    std::function<void()> fn;
    bool cancelled = false;
  };
  enum class RoutinePhase { Frame, FixedStep };

  // Components that may still need a hook, in creation order (a subsequence of components_):
  // those not yet started, and the started ones whose class may have each per-frame hook (only a
  // started component gets them, so one joins these lists when it starts: the components of objects
  // that have never been active cost the passes nothing).
  enum HookList { Unstarted, FixedUpdates, Updates, LateUpdates, HookListCount };

  void Register(Component* component);
  void AwakeAndEnable(Component* component);
  // The components of class T (or derived), in creation order, found again only after a component
  // has come or gone since the last search for T.
  template <class T>
  const std::vector<Component*>& OfClass() const {
    static char key;  // its address names T
    ClassIndex& index = classIndex_[&key];
    if (index.version != componentsVersion_) {
      index.members.clear();
      for (Component* c : components_)
        if (c && ComponentCast<T>(c)) index.members.push_back(c);
      index.version = componentsVersion_;
    }
    return index.members;
  }
  struct ClassIndex {
    std::uint64_t version = 0;  // never searched
    std::vector<Component*> members;
  };

  // Whether the frame hooks of a component run now.
  static bool Live(const Component* component);
  // Asks for a component's flags and for the start of the object, where the pointer to its class's
  // table is (read by the hook's call): a component may straddle two cache lines.
  static void Prefetch(const Component* component);
  void RunStarts();
  template <class Hook>
  void RunFrameHook(HookList list, Component::Hook bit, std::string_view phase, Hook&& hook);
  void RebuildHookLists();
  void JoinHookLists(Component* started);  // at its place in creation order
  void ResumeRoutines(RoutinePhase phase);
  void RunRoutine(Routine::Handle root);  // resumes its innermost part; frees it once it ended or was stopped
  RoutineEntry* FindRoutine(Routine::Handle root);
  bool IsRunning(Routine::Handle root) const;
  void RunDelayedCalls();
  void FlushDestroyed();
  void DestroyNow(std::vector<GameObject*> objects);
  void FreeComponent(Component* component);
  void ReleaseComponent(Component* component);  // FreeComponent but for its entry in components_
  void DestroyAllNow();
  void MarkForDestruction(GameObject& object);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null where freed until compacted
  std::vector<Component*> hookLists_[HookListCount];
  std::uint64_t componentsVersion_ = 1;  // moves whenever a component is registered or freed
  unsigned long long nextOrder_ = 0;
  // Whether a component may have become ready to start since the start pass last ran: set when one
  // joins or wakes and whenever an object's active flag or a component's enabled flag is refreshed
  // (nothing else makes a component live).
  bool startsDue_ = true;
  size_t freedComponents_ = 0;          // entries of components_ cleared since it was last compacted
  mutable std::unordered_map<const void*, ClassIndex> classIndex_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<Component*> pendingAwake_;
  std::vector<RoutineEntry> routines_;
  std::vector<Routine::Handle> runningRoutines_;
  std::vector<DelayedCall> delayed_;
  std::function<void(Scene&)> composer_;
  double fixedAccumulator_ = 0.0;
  int batchDepth_ = 0;
  bool inFrame_ = false;
  bool reloadRequested_ = false;
  Scene* previousActive_ = nullptr;
};

}  // namespace Engine
