#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "game/framework/events/AbstractEvent.hpp"

namespace Orvel::Internal {

// One listener of a channel: a function, and the object it is called on (null for a static function).
// Two handlers are equal when they name the same function on the same owner, which is what
// RemoveListener needs; the function is kept as raw bytes so that equality needs no type knowledge.
struct Handler {
  // A call of the listener: `object` and the record itself, as the channel's own type, not its
  // shared pointer (a listener gets `const T&` and never a count).
  using Direct = void (*)(void* object, const void* record);
  // Restores the function's type and calls it; `self` is the handler.
  using Thunk = Direct;

  void* owner = nullptr;
  Thunk thunk = nullptr;
  alignas(void*) unsigned char function[2 * sizeof(void*)] = {};
  // What Call calls, always the same way: a non-virtual member function straight on its adjusted
  // object, where the platform's member-function pointers tell its address and adjustment apart
  // (MemberFunctionAddress), and otherwise the thunk on this handler. The handler's own address is
  // set again wherever a handler is copied to, so that it always names the copy it is in.
  Direct direct = nullptr;
  void* object = nullptr;

  Handler() = default;
  Handler(const Handler& other) { *this = other; }
  Handler& operator=(const Handler& other) {
    owner = other.owner;
    thunk = other.thunk;
    std::memcpy(function, other.function, sizeof function);
    direct = other.direct;
    object = other.object == &other ? this : other.object;
    return *this;
  }

  void Call(const void* record) const { direct(object, record); }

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
    handler.direct = thunk;
    handler.object = &handler;
    if constexpr (std::is_member_function_pointer_v<Function>) {
      std::ptrdiff_t adjustment = 0;
      if (const Direct direct = MemberFunctionAddress(function, adjustment)) {
        handler.direct = direct;
        handler.object = static_cast<unsigned char*>(owner) + adjustment;
      }
    }
    return handler;
  }

  template <class Function>
  Function Get() const {
    Function result;
    std::memcpy(&result, function, sizeof result);
    return result;
  }

 private:
  // The function a pointer to a non-virtual member function names, with the adjustment of the object
  // it is called on; null for a virtual function or where the layout is not known. On x86-64 (both
  // GCC and Clang, the Itanium C++ ABI) such a pointer is {address, adjustment}, the address odd for
  // a virtual function, and a member function takes its object as the first argument.
  template <class Function>
  static Direct MemberFunctionAddress(Function function, std::ptrdiff_t& adjustment) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    struct Layout {
      std::uintptr_t address;
      std::ptrdiff_t adjustment;
    };
    static_assert(sizeof(Function) == sizeof(Layout));
    Layout layout;
    std::memcpy(&layout, &function, sizeof layout);
    if (layout.address == 0 || (layout.address & 1) != 0) return nullptr;
    adjustment = layout.adjustment;
    return reinterpret_cast<Direct>(layout.address);
#else
    (void)function;
    (void)adjustment;
    return nullptr;
#endif
  }
};

}  // namespace Orvel::Internal
