#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"

namespace Engine {

// A list of callbacks a control notifies (a button's click, a slider's new value). Callbacks run in
// the order they were added. The list read at the start of Invoke is the one that runs, except that
// a callback removed meanwhile no longer runs; a member callback of a component stops once the
// component is freed.
template <class... Args>
class UIEvent {
 public:
  using Callback = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  ListenerId AddListener(Callback callback) {
    auto entry = std::make_shared<Entry>();
    entry->call = std::move(callback);
    return Append(std::move(entry));
  }

  // A member function of an owner; removed again with RemoveListener(owner, function).
  template <class Owner, class Class>
  requires std::is_base_of_v<Class, Owner> ListenerId AddListener(Owner* owner, void (Class::*function)(Args...)) {
    auto entry = std::make_shared<Entry>();
    Class* target = owner;
    entry->call = [target, function](Args... args) { (target->*function)(args...); };
    entry->owner = target;
    entry->member = std::make_shared<decltype(function)>(function);
    entry->sameMember = &SameMember<decltype(function)>;
    if constexpr (std::is_base_of_v<Component, Class>) {
      entry->life = target->LifeToken();
      entry->tracksLife = true;
    }
    return Append(std::move(entry));
  }

  // Removes the last listener equal to the given member (same owner, same function).
  template <class Owner, class Class>
  requires std::is_base_of_v<Class, Owner>
  void RemoveListener(Owner* owner, void (Class::*function)(Args...)) {
    const void* target = static_cast<Class*>(owner);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      Entry& e = **it;
      if (e.owner == target && e.sameMember == &SameMember<decltype(function)> &&
          e.sameMember(e.member.get(), &function)) {
        e.removed = true;
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  void RemoveListener(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
  }

  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

  size_t ListenerCount() const { return entries_.size(); }

  void Invoke(Args... args) const {
    const auto snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->removed) continue;
      if (e->tracksLife && e->life.expired()) continue;
      e->call(args...);
    }
  }

 private:
  struct Entry {
    Callback call;
    ListenerId id = 0;
    const void* owner = nullptr;
    std::shared_ptr<void> member;
    bool (*sameMember)(const void*, const void*) = nullptr;
    std::weak_ptr<void> life;  // of a component owner
    bool tracksLife = false;
    bool removed = false;
  };

  template <class M>
  static bool SameMember(const void* a, const void* b) {
    return *static_cast<const M*>(a) == *static_cast<const M*>(b);
  }

  ListenerId Append(std::shared_ptr<Entry> entry) {
    entry->id = ++lastId_;
    entries_.push_back(std::move(entry));
    return lastId_;
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId lastId_ = 0;
};

}  // namespace Engine
