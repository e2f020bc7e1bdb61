#pragma once
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "game/framework/events/AbstractEvent.hpp"
#include "game/framework/events/EventQueue.hpp"
#include "game/framework/events/Handler.hpp"
#include "game/framework/events/HandlerList.hpp"
#include "game/framework/events/RecordInfo.hpp"
#include "game/framework/events/RecordPool.hpp"

namespace Orvel {

class EventProcessed;

// Base of every record class X, which derives from Event<X> and so gets its own channel: an ordered
// list of listeners and the last delivered record. A record is immutable and may be kept by
// listeners. Every X also declares `static constexpr Orvel::RecordInfo Info` (see RecordInfo.hpp).
//
//   Orvel::Event<LevelStarted>::AddListener(this, &MyComponent::OnLevelStarted);
//   LevelStarted(3, 10, 1.0f).Invoke();
//   Orvel::Event<LevelStarted>::RemoveListener(this, &MyComponent::OnLevelStarted);
//
// Delivery runs every listener in order of subscription, through the one global queue (EventQueue):
// a record published from a handler is delivered after the current record has reached all its
// listeners. After each record, EventProcessed wrapping it is published.
template <class T>
class Event : public Internal::AbstractEvent {
 public:
  // Appends a handler; adding an equal handler twice makes it run twice. `owner` may be of a class
  // derived from the one that declares the function.
  template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
  static void AddListener(Owner* owner, void (Class::*function)(const T&)) {
    channel().listeners.Append(MemberHandler(static_cast<Class*>(owner), function));
  }
  template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
  static void AddListener(const Owner* owner, void (Class::*function)(const T&) const) {
    channel().listeners.Append(MemberHandler(static_cast<const Class*>(owner), function));
  }
  static void AddListener(void (*function)(const T&)) { channel().listeners.Append(StaticHandler(function)); }

  // Removes the last handler equal to the given one (same function, same owner); nothing happens
  // when there is none.
  template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
  static void RemoveListener(Owner* owner, void (Class::*function)(const T&)) {
    channel().listeners.RemoveLast(MemberHandler(static_cast<Class*>(owner), function));
  }
  template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
  static void RemoveListener(const Owner* owner, void (Class::*function)(const T&) const) {
    channel().listeners.RemoveLast(MemberHandler(static_cast<const Class*>(owner), function));
  }
  static void RemoveListener(void (*function)(const T&)) { channel().listeners.RemoveLast(StaticHandler(function)); }

  // Publishes `record`. Outside any delivery it returns once the record, everything its handlers
  // published (transitively) and all their EventProcessed records were delivered; from inside a
  // handler it only queues and returns at once. A null record is refused with std::invalid_argument.
  // See EventQueue::Publish for what happens when a handler throws.
  static void Invoke(std::shared_ptr<const T> record) {
    if (!record) throw std::invalid_argument("Orvel::Event::Invoke: null record");
    Internal::EventQueue::Publish(&Deliver, std::move(record), !std::is_same_v<T, EventProcessed>);
  }

  // Publishes a shared copy of this record.
  void Invoke() const {
    Invoke(std::allocate_shared<T>(Internal::RecordAllocator<T>(), static_cast<const T&>(*this)));
  }

  // The record whose delivery began most recently; null until the first delivery of this type.
  static std::shared_ptr<const T> Last() { return std::static_pointer_cast<const T>(channel().last); }

  const RecordInfo& Describe() const final { return T::Info; }

 protected:
  Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

 private:
  friend class Internal::EventQueue;  // delivers EventProcessed without a second publish

  struct Channel {
    Internal::HandlerList listeners;
    Internal::Handler::Record last;  // always of type T
  };

  // Created at the first use of the record type and never destroyed, so that listeners removed from
  // static destructors at exit still find it.
  static Channel& channel() {
    static auto* instance = new Channel;
    return *instance;
  }

  // SetLast runs first in every delivery, before any listener, and cannot be unsubscribed. It swaps
  // the record with the previous Last, which the queue then releases: two reference-count updates
  // fewer per delivery than a copy. Deliveries never nest, so Last stays this record while its
  // listeners run.
  static const Internal::Handler::Record& SetLast(Internal::Handler::Record& record) {
    Channel& current = channel();
    current.last.swap(record);
    return current.last;
  }

  // The list read now is fixed for this delivery: handlers added meanwhile are not called, and
  // handlers removed meanwhile still are.
  static void Deliver(Internal::Handler::Record& record) { channel().listeners.CallAll(SetLast(record)); }

  template <class Owner, class Function>
  static void CallMember(const Internal::Handler& self, const Internal::Handler::Record& record) {
    (static_cast<Owner*>(self.owner)->*self.Get<Function>())(static_cast<const T&>(*record));
  }
  static void CallStatic(const Internal::Handler& self, const Internal::Handler::Record& record) {
    self.Get<void (*)(const T&)>()(static_cast<const T&>(*record));
  }

  template <class Class, class Function>
  static Internal::Handler MemberHandler(Class* owner, Function function) {
    if (owner == nullptr || function == nullptr) throw std::invalid_argument("Orvel::Event: null listener");
    return Internal::Handler::Make(const_cast<std::remove_const_t<Class>*>(owner), &CallMember<Class, Function>,
                                   function);
  }
  static Internal::Handler StaticHandler(void (*function)(const T&)) {
    if (function == nullptr) throw std::invalid_argument("Orvel::Event: null listener");
    return Internal::Handler::Make(nullptr, &CallStatic, function);
  }
};

}  // namespace Orvel
