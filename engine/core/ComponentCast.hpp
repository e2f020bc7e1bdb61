#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.hpp"

namespace Engine {

namespace Internal {

// What dynamic_cast from Component to one class gives, remembered per most-derived class: the
// distance from the Component part of an object to its part of that class is the same for every
// object of one class, so it is worked out once. Component lookups (GetComponent and the scene's
// searches) test every component they pass, which with a plain dynamic_cast is a walk of the
// class tree with name comparisons each time.
class CastMemo {
 public:
  static constexpr std::ptrdiff_t NotThatClass = PTRDIFF_MIN;

  // The remembered distance for objects of class `type`, or `work()` (the dynamic_cast) the first time.
  template <class Work>
  std::ptrdiff_t Distance(const std::type_info* type, Work&& work) {
    if (last_.type == type) return last_.distance;  // lookups of one class often meet one class
    if (!slots_.empty()) {
      for (std::size_t i = Hash(type) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i].type == type) {
          last_ = slots_[i];
          return last_.distance;
        }
        if (!slots_[i].type) break;
      }
    }
    const std::ptrdiff_t distance = work();
    Insert(type, distance);
    last_ = {type, distance};
    return distance;
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t distance = 0;
  };
  static std::size_t Hash(const std::type_info* type) {
    const auto bits = reinterpret_cast<std::uintptr_t>(type);
    return static_cast<std::size_t>((bits >> 4) ^ (bits >> 12));
  }
  void Insert(const std::type_info* type, std::ptrdiff_t distance) {
    if ((used_ + 1) * 2 > slots_.size()) {
      std::vector<Slot> old;
      old.swap(slots_);
      slots_.resize(old.empty() ? 16 : old.size() * 2);
      used_ = 0;
      for (const Slot& s : old)
        if (s.type) Place(s);
    }
    Place({type, distance});
  }
  void Place(const Slot& slot) {
    std::size_t i = Hash(slot.type) & (slots_.size() - 1);
    while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
    ++used_;
  }

  Slot last_;
  std::vector<Slot> slots_;  // open addressing, a power of two long, at most half full
  std::size_t used_ = 0;
};

}  // namespace Internal

// dynamic_cast<T*>(component), as fast as a table look-up once each class has been seen. The scene
// and its components run on one thread.
template <class T>
T* ComponentCast(Component* component) {
  static_assert(std::is_base_of_v<Component, T> && !std::is_const_v<T>);
  if constexpr (std::is_same_v<T, Component>) {
    return component;
  } else {
    if (!component) return nullptr;
    static Internal::CastMemo memo;
    const std::ptrdiff_t distance = memo.Distance(&typeid(*component), [component] {
      T* cast = dynamic_cast<T*>(component);
      return cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component)
                  : Internal::CastMemo::NotThatClass;
    });
    if (distance == Internal::CastMemo::NotThatClass) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + distance);
  }
}

}  // namespace Engine
