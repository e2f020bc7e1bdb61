#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "game/framework/events/AbstractEvent.hpp"
#include "game/framework/events/EventQueue.hpp"
#include "game/framework/events/Handler.hpp"
#include "game/framework/events/HandlerList.hpp"
#include "game/framework/events/RecordInfo.hpp"
#include "game/framework/events/RecordRef.hpp"
#include "game/framework/events/RememberedRecords.hpp"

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
    Remember();
    channel().listeners.Append(MemberHandler(static_cast<Class*>(owner), function));
  }
  template <class Owner, class Class>
  requires std::is_base_of_v<Class, Owner>
  static void AddListener(const Owner* owner, void (Class::*function)(const T&) const) {
    Remember();
    channel().listeners.Append(MemberHandler(static_cast<const Class*>(owner), function));
  }
  static void AddListener(void (*function)(const T&)) {
    Remember();
    channel().listeners.Append(StaticHandler(function));
  }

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
  // See EventQueue for what happens when a handler throws.
  static void Invoke(std::shared_ptr<const T> record) {
    if (!record) throw std::invalid_argument("Orvel::Event::Invoke: null record");
    Publish(Internal::BoxSharedRecord(std::move(record), PublishedRefs));
  }

  // Publishes a copy of this record, which the bus keeps as long as it is Last or inside the last
  // EventProcessed.
  [[gnu::always_inline]] void Invoke() const {
    Publish(Internal::MakeRecord<T, PublishedRefs>(static_cast<const T&>(*this)));
  }

  // The record whose delivery began most recently; null until the first delivery of this type.
  static std::shared_ptr<const T> Last() {
    Remember();
    Channel& current = channel();
    if constexpr (IsProcessed) {
      // An EventProcessed that nobody listened to was never built, only its inner record kept: the
      // wrapper is made now, once, and is then Last like a delivered one.
      auto& unwrapped = Internal::EventQueue::unwrapped.value;
      if (unwrapped) {
        current.last = Record(Internal::MakeRecord<EventProcessed>(std::move(unwrapped)));
        unwrapped.reset();
      }
    }
    if (!current.last) return nullptr;
    return std::static_pointer_cast<const T>(Internal::ShareRecord(current.last.Box()));
  }

  const RecordInfo& Describe() const final { return T::Info; }

 protected:
  Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

 private:
  template <class>
  friend class Event;  // every channel hands its records on to EventProcessed's
  friend class Internal::EventQueue;

  using Record = Internal::EventQueue::Record;
  static constexpr bool IsProcessed = std::is_same_v<T, EventProcessed>;
  // A published record comes with a reference for Last and one for its EventProcessed (or for each
  // of its two places in the queue); an EventProcessed published as such only with the first.
  static constexpr std::uint32_t PublishedRefs = IsProcessed ? 1 : 2;

  struct Channel {
    Internal::HandlerList listeners;
    Record last;  // always of type T
  };

  // Constant-initialised and never destroyed, so that a channel is there before any static
  // initialiser runs and listeners removed from static destructors at exit still find it.
  union Storage {
    constexpr Storage() : channel() {}
    ~Storage() {}
    Channel channel;
  };
  static Storage storage;
  static Channel& channel() { return storage.channel; }

  // A channel that is listened to or read is forgotten with the others when a scene reloads
  // (RememberedRecords); the hot path of delivery stays as it is.
  static void Remember() {
    static const bool remembered = (Internal::RememberedRecords::Add(&ForgetLast), true);
    (void)remembered;
  }
  static void ForgetLast() {
    channel().last.reset();
    if constexpr (IsProcessed) Internal::EventQueue::unwrapped.value.reset();
  }

  // SetLast runs first in every delivery, before any listener, and cannot be unsubscribed. Deliveries
  // never nest, so Last stays this record while its listeners run.
  template <class Source>
  static void SetLast(Channel& current, Source&& record) {
    current.last = std::forward<Source>(record);
    if constexpr (IsProcessed) Internal::EventQueue::unwrapped.value.reset();  // a built one is Last now
  }

  // Takes over the PublishedRefs references `box` comes with. Outside any delivery the record is
  // delivered at once and handed on to its EventProcessed; a nested publish is appended with both
  // deliveries.
  static void Publish(Internal::RecordBox* box) {
    if (Internal::EventQueue::delivering) [[unlikely]] {
      Queue(box);
      return;
    }
    Internal::EventQueue::PublishNow([box] { DeliverTaken(box); },
                                     [box] {
                                       if constexpr (!IsProcessed) Event<EventProcessed>::WrapTaken(box);
                                     });
  }
  [[gnu::cold]] [[gnu::noinline]] static void Queue(Internal::RecordBox* box) {
    Record record(box);
    if constexpr (IsProcessed) {
      Internal::EventQueue::Append(&Deliver, std::move(record));
    } else {
      Record forProcessed(box);
      Internal::EventQueue::Append(&Deliver, std::move(record), &Event<EventProcessed>::DeliverWrapperOf,
                                   std::move(forProcessed));
    }
  }

  // The list read now is fixed for this delivery: handlers added meanwhile are not called, and
  // handlers removed meanwhile still are (HandlerList). The queue's delivery: the caller keeps its
  // own reference to the record.
  static void Deliver(Record& record) {
    Channel& current = channel();
    SetLast(current, record);
    current.listeners.CallAll(*record, static_cast<const T*>(record.get()));
  }
  // The same for a record nobody else holds, which Last takes over.
  static void DeliverOwned(Record&& record) {
    Channel& current = channel();
    SetLast(current, std::move(record));
    current.listeners.CallAll(*current.last, static_cast<const T*>(current.last.get()));
  }
  // The same in a top-level publish, inline there: Last takes over one reference of `box`.
  [[gnu::always_inline]] static void DeliverTaken(Internal::RecordBox* box) {
    Channel& current = channel();
    SetLast(current, Record(box));
    current.listeners.CallAll(*box->record, static_cast<const T*>(box->record));
  }

  // EventProcessed only: its delivery for the record `inner`, which it takes over (the queue's form).
  static void DeliverWrapperOf(Record& inner) { WrapTaken(inner.Take()); }

  // EventProcessed only: its delivery for the record in `inner`, whose reference it takes over. With
  // no listener but SetLast nothing needs the wrapper yet, so the bus keeps the inner record instead
  // and Last builds the wrapper if it is ever read; that one is then the same as a delivered one
  // would be.
  //
  // A wrapper is immutable for everyone who can see it; the last one, when nobody but Last can (no
  // other reference and no shared pointer was made of it), is rebuilt in place instead of a new one
  // being made. Inline in a top-level publish.
  [[gnu::always_inline]] static void WrapTaken(Internal::RecordBox* inner) {
    Channel& current = channel();
    if (current.listeners.Size() != 0) {
      if (!current.last || !current.last.Unseen()) [[unlikely]] {
        Internal::EventQueue::DeliverNewWrapper(inner);
        return;
      }
      const T* wrapper = static_cast<const T*>(current.last.get());
      // The wrapper keeps its storage and its type; a new InnerEvent is made in place of the old one
      // (the wrapper itself was never made const, only handed out as such), without the old one's
      // destructor, whose one effect, letting go of the inner record, is done right after with the
      // reference taken from it here.
      auto& innerEvent = const_cast<Internal::RecordRef&>(wrapper->InnerEvent);
      Internal::RecordBox* const previous = innerEvent.Box();
      std::construct_at(&innerEvent, inner);
      Internal::ReleaseRecord(previous);
      Internal::EventQueue::unwrapped.value.reset();  // as in SetLast: a built wrapper is Last now
      current.listeners.CallAll(*wrapper, wrapper);
      return;
    }
    Internal::EventQueue::unwrapped.value = Record(inner);
    if (current.last) current.last.reset();
  }

  template <class Owner, class Function>
  static void CallMember(void* self, const void* record) {
    const auto& handler = *static_cast<const Internal::Handler*>(self);
    (static_cast<Owner*>(handler.owner)->*handler.Get<Function>())(*static_cast<const T*>(record));
  }
  static void CallStatic(void* self, const void* record) {
    static_cast<const Internal::Handler*>(self)->Get<void (*)(const T&)>()(*static_cast<const T*>(record));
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

template <class T>
constinit typename Event<T>::Storage Event<T>::storage;

}  // namespace Orvel

// Every user of a channel also reaches the meta-record: delivery wraps records in it.
#include "game/framework/events/EventProcessed.hpp"
