#pragma once
#include <cstring>
#include <type_traits>

#include "game/framework/events/AbstractEvent.hpp"

namespace Orvel::Internal {

// One listener of a channel: a function, and the object it is called on (null for a static function).
// Two handlers are equal when they name the same function on the same owner, which is what
// RemoveListener needs; the function is kept as raw bytes so that equality needs no type knowledge.
struct Handler {
  // Takes the record itself, not its shared pointer: a listener gets `const T&` and never a count.
  using Thunk = void (*)(const Handler& self, const AbstractEvent& record);

  void* owner = nullptr;
  Thunk thunk = nullptr;  // restores the function's type and calls it
  alignas(void*) unsigned char function[2 * sizeof(void*)] = {};

  void Call(const AbstractEvent& record) const { thunk(*this, record); }

  friend bool operator==(const Handler& a, const Handler& b) {
    return a.owner == b.owner && a.thunk == b.thunk && std::memcmp(a.function, b.function, sizeof a.function) == 0;
  }

  template <class Function>
  static Handler Make(void* owner, Thunk thunk, Function function) {
    static_assert(sizeof(Function) <= sizeof(Handler::function) && std::is_trivially_copyable_v<Function>);
    Handler handler;
    handler.owner = owner;
    handler.thunk = thunk;
    std::memcpy(handler.function, &function, sizeof function);
    return handler;
  }

  template <class Function>
  Function Get() const {
    Function result;
    std::memcpy(&result, function, sizeof result);
    return result;
  }
};

}  // namespace Orvel::Internal
