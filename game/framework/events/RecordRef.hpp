#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "game/framework/events/AbstractEvent.hpp"
#include "game/framework/events/RecordPool.hpp"

namespace Orvel::Internal {

// The header through which the bus holds a record. It counts the bus's own references (Last, the
// queue, EventProcessed::InnerEvent) with a plain integer, as the bus runs on one thread. A record
// the bus copied lives in the same pool block, right behind its header; a record published as a
// std::shared_ptr gets a header of its own that keeps that pointer.
//
// A std::shared_ptr to a copied record is made only when one is asked for (Event::Last, a copy of
// InnerEvent taken as a std::shared_ptr). The header then keeps it while the bus holds the record,
// so that every pointer handed out shares one owner, and a weak_ptr to the record lives while the
// bus or anyone else still holds it, as with a record that was a std::shared_ptr from the start.
// Once the bus lets go, that owner frees the block when its last holder does.
struct RecordBox {
  using Drop = void (*)(RecordBox* box) noexcept;
  using Shared = std::shared_ptr<const AbstractEvent>;

  std::uint32_t refs = 1;
  // Nonzero once `sharedStorage` holds the shared owner. It sits next to the count and the owner is
  // constructed only when made, so a new header is one word of constants and two pointers: every
  // publish writes one, and a publish's time follows the number of its stores.
  std::uint32_t hasShared = 0;
  Drop drop = nullptr;  // run when the last reference of the bus goes: DropCopy<U> or DropShared
  const AbstractEvent* record = nullptr;
  alignas(Shared) unsigned char sharedStorage[sizeof(Shared)];

  Shared& shared() { return *std::launder(reinterpret_cast<Shared*>(sharedStorage)); }
};

// Where a record of type U sits behind its header.
template <class U>
constexpr std::size_t RecordOffset = (sizeof(RecordBox) + alignof(U) - 1) / alignof(U) * alignof(U);

// The drop of a record of type U the bus copied. Once handed out, its shared owner drops it again
// when its last holder lets go, which may be now; then (or if never handed out) the record and its
// block go.
template <class U>
void DropCopy(RecordBox* box) noexcept {
  if (box->hasShared != 0) {
    const RecordBox::Shared owner = std::move(box->shared());
    std::destroy_at(&box->shared());
    box->hasShared = 0;
    return;
  }
  static_cast<const U*>(box->record)->U::~U();
  FreeRecordBlock(box, RecordOffset<U> + sizeof(U));
}

// The drop of a header holding the publisher's record, which goes with the publisher's pointer.
inline void DropShared(RecordBox* box) noexcept {
  std::destroy_at(&box->shared());
  FreeRecordBlock(box, sizeof(RecordBox));
}

// Deleter of the shared owner of a copied record.
struct CopyOwner {
  RecordBox* box;
  void operator()(const AbstractEvent*) const noexcept {
    // The owner lets go only after the bus did, so references left mean its control block could not
    // be made: the record is still the bus's then.
    if (box->refs == 0) box->drop(box);
  }
};

// The shared owner of the record, made on first use.
inline const std::shared_ptr<const AbstractEvent>& ShareRecord(RecordBox* box) {
  if (box->hasShared == 0) {
    ::new (static_cast<void*>(box->sharedStorage))
        RecordBox::Shared(box->record, CopyOwner{box}, RecordAllocator<char>());
    box->hasShared = 1;
  }
  return box->shared();
}

// A record of type U made from `args` in a pool block, behind its header, with `Refs` references. Inline
// where a record is published, so that the copy is made from the values the publisher just
// computed, still in registers: a copy made behind a call reads the fields back from memory, wider
// than they were written, which the processor cannot forward from its pending stores and waits for.
template <class U, std::uint32_t Refs = 1, class... Args>
[[gnu::always_inline]] inline RecordBox* MakeRecord(Args&&... args) {
  static_assert(alignof(U) <= alignof(std::max_align_t), "records are made in pool blocks");
  constexpr std::size_t size = RecordOffset<U> + sizeof(U);
  void* block = AllocateRecordBlock(size);
  const U* record;
  try {
    record = ::new (static_cast<unsigned char*>(block) + RecordOffset<U>) U(std::forward<Args>(args)...);
  } catch (...) {
    FreeRecordBlock(block, size);
    throw;
  }
  auto* box = ::new (block) RecordBox;
  box->refs = Refs;
  box->drop = &DropCopy<U>;
  box->record = record;
  return box;
}

// A header holding the publisher's own shared record, with `refs` references.
inline RecordBox* BoxSharedRecord(std::shared_ptr<const AbstractEvent> record, std::uint32_t refs = 1) {
  auto* box = ::new (AllocateRecordBlock(sizeof(RecordBox))) RecordBox;
  box->refs = refs;
  box->drop = &DropShared;
  box->record = record.get();
  ::new (static_cast<void*>(box->sharedStorage)) RecordBox::Shared(std::move(record));
  box->hasShared = 1;
  return box;
}

// Lets go of one reference to `box`, if any.
inline void ReleaseRecord(RecordBox* box) noexcept {
  if (box != nullptr && --box->refs == 0) box->drop(box);
}

// One reference of the bus to a record, or none. It reads like a std::shared_ptr to the record (get,
// *, ->, comparisons with null and with shared pointers) and converts to one, which is how a
// listener keeps a record past its delivery (EventProcessed::InnerEvent).
class RecordRef {
 public:
  constexpr RecordRef() = default;
  // Takes over the reference `box` comes with.
  explicit RecordRef(RecordBox* box) noexcept : box(box) {}
  RecordRef(const RecordRef& other) noexcept : box(other.box) {
    if (box != nullptr) ++box->refs;
  }
  RecordRef(RecordRef&& other) noexcept : box(std::exchange(other.box, nullptr)) {}
  // The new record is in place before the old one is let go, whose destruction may release others.
  RecordRef& operator=(const RecordRef& other) noexcept {
    RecordRef(other).Swap(*this);
    return *this;
  }
  RecordRef& operator=(RecordRef&& other) noexcept {
    RecordRef(std::move(other)).Swap(*this);
    return *this;
  }
  ~RecordRef() {
    if (box != nullptr) Release(box);
  }

  void reset() noexcept {
    if (box != nullptr) Release(std::exchange(box, nullptr));
  }

  const AbstractEvent* get() const { return box != nullptr ? box->record : nullptr; }
  const AbstractEvent& operator*() const { return *box->record; }
  const AbstractEvent* operator->() const { return box->record; }
  explicit operator bool() const { return box != nullptr; }

  // The record as a std::shared_ptr, sharing one owner with every other made of it.
  std::shared_ptr<const AbstractEvent> Share() const { return box != nullptr ? ShareRecord(box) : nullptr; }
  operator std::shared_ptr<const AbstractEvent>() const { return Share(); }  // NOLINT: reads as one

  // Only this reference holds the record, and no shared pointer to it was made: nobody else can
  // see it.
  bool Unseen() const { return box->refs == 1 && box->hasShared == 0; }
  RecordBox* Box() const { return box; }
  // Gives up the reference without letting go of it: the caller takes it over.
  RecordBox* Take() noexcept { return std::exchange(box, nullptr); }

  friend bool operator==(const RecordRef& ref, std::nullptr_t) { return ref.box == nullptr; }
  friend bool operator==(const RecordRef& a, const RecordRef& b) { return a.get() == b.get(); }
  template <class U>
  friend bool operator==(const RecordRef& ref, const std::shared_ptr<U>& pointer) {
    return ref.get() == static_cast<const AbstractEvent*>(pointer.get());
  }

 private:
  static void Release(RecordBox* box) noexcept {
    if (--box->refs == 0) box->drop(box);
  }
  void Swap(RecordRef& other) noexcept { std::swap(box, other.box); }

  RecordBox* box = nullptr;
};

}  // namespace Orvel::Internal
