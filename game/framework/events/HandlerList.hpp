#pragma once
#include <cstddef>
#include <exception>
#include <vector>

#include "game/framework/events/Handler.hpp"

namespace Orvel::Internal {

// The ordered listener list of one channel, copy-on-write: a delivery reads a Snapshot, which stays
// exactly as it was for the whole delivery even when handlers subscribe or unsubscribe meanwhile.
// Taking a snapshot costs no allocation; a change made while a snapshot is alive copies the list once.
// Single-threaded, so the share count is a plain integer. A list that never had a handler holds no
// block, so that a channel can be constant-initialised.
class HandlerList {
  struct Block {
    std::size_t shares = 1;
    std::vector<Handler> handlers;
  };

 public:
  class Snapshot {
   public:
    explicit Snapshot(Block* block) : block(block) { ++block->shares; }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    ~Snapshot() { Release(block); }

    const Handler* begin() const { return block->handlers.data(); }
    const Handler* end() const { return block->handlers.data() + block->handlers.size(); }

   private:
    Block* block;
  };

  constexpr HandlerList() = default;
  HandlerList(const HandlerList&) = delete;
  HandlerList& operator=(const HandlerList&) = delete;
  ~HandlerList() {
    if (block != nullptr) Release(block);
  }

  // Calls every handler of the list as it is now, in order, with `typed`, the address of `record` as
  // its channel's own type. A handler that throws does not keep the ones after it from the record;
  // its exception goes to `firstFailure` unless that holds one already (the publish it belongs to
  // rethrows it once its whole cascade was delivered). Inline, as it is the whole of a delivery.
  [[gnu::always_inline]] void CallAll(const AbstractEvent& record, const void* typed,
                                      std::exception_ptr& firstFailure) const {
    if (Size() == 0) return;
    const Snapshot snapshot(block);
    for (const Handler& handler : snapshot) {
      try {
        handler.Call(typed);
      } catch (...) {
        if (!firstFailure) firstFailure = std::current_exception();
        NoteFailedRecord(record);
      }
    }
  }
  std::size_t Size() const { return block != nullptr ? block->handlers.size() : 0; }

  void Append(const Handler& handler);
  // Removes the last handler equal to `handler`; does nothing when there is none.
  void RemoveLast(const Handler& handler);

 private:
  static void Release(Block* block) {
    if (--block->shares == 0) Destroy(block);
  }
  static void Destroy(Block* block);
  // Tells whoever finally catches the failure (the frame loop) which record's delivery it came from.
  static void NoteFailedRecord(const AbstractEvent& record);
  // The block, made unshared (or made) first so that it may be changed.
  Block& Own();

  Block* block = nullptr;
};

}  // namespace Orvel::Internal
