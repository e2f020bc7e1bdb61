#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "game/framework/events/Handler.hpp"

namespace Orvel::Internal {

// The ordered listener list of one channel. A delivery calls the list as it was when the delivery
// began, even when handlers subscribe or unsubscribe meanwhile: a change made during a top-level
// publish (while the bus is delivering) goes to a copy of the list, unless no delivery has read the
// list since it was made, and the list it replaces is kept unchanged until that publish is over, so
// that every delivery of its cascade that read it still runs it to its end. A delivery itself writes
// nothing. Single-threaded, like the rest of the bus. A list that never had a handler holds no block,
// so that a channel can be constant-initialised.
class HandlerList {
  struct Block {
    std::vector<Handler> handlers;
    // No delivery has read this block since it was made: it may still be changed in place.
    bool unread = true;
    Block* nextRetired = nullptr;
  };

 public:
  constexpr HandlerList() = default;
  HandlerList(const HandlerList&) = delete;
  HandlerList& operator=(const HandlerList&) = delete;
  ~HandlerList();

  // Calls every handler of the list as it is now, in order, with `typed`, the address of `record` as
  // its channel's own type. A handler that throws does not keep the ones after it from the record;
  // its exception is kept for the publish it belongs to, unless that holds one already (the publish
  // rethrows it once its whole cascade was delivered). Runs only while the bus is delivering. Inline,
  // as it is the whole of a delivery.
  [[gnu::always_inline]] void CallAll(const AbstractEvent& record, const void* typed) const {
    Block* const current = block;
    if (current == nullptr) return;
    // Both ends as they are stored: the end computed from the size costs a division by the
    // handler's size with some compilers.
    const Handler* handler = std::to_address(current->handlers.begin());
    const Handler* const end = std::to_address(current->handlers.end());
    if (handler == end) return;
    if (current->unread) [[unlikely]] current->unread = false;
    do {
      try {
        handler->Call(typed);
      } catch (...) {
        Failed(record);
      }
    } while (++handler != end);
  }
  std::size_t Size() const { return block != nullptr ? block->handlers.size() : 0; }

  void Append(const Handler& handler);
  // Removes the last handler equal to `handler`; does nothing when there is none.
  void RemoveLast(const Handler& handler);

  // Lists replaced during the publish that just ended wait to be freed.
  static bool AnyRetired() { return retired != nullptr; }
  static void FreeRetired() noexcept;

 private:
  // Keeps the exception being handled for the publish and tells whoever finally catches it (the frame
  // loop) which record's delivery it came from.
  [[gnu::cold]] [[gnu::noinline]] static void Failed(const AbstractEvent& record);
  // The block, made (or copied, when a delivery of this publish may be running it) first so that it
  // may be changed.
  Block& Own();
  static void Retire(Block* old) noexcept;

  Block* block = nullptr;
  constinit static inline Block* retired = nullptr;
};

}  // namespace Orvel::Internal
