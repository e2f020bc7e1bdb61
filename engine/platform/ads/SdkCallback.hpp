#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace Engine::Ads {

// One kind of callback of the advert SDK, heard by several owners. Callbacks run in the order they
// were added; the list read at the start of Raise is the one that runs, except that a callback
// removed meanwhile no longer runs (an adapter destroyed by an earlier callback is not called).
template <class... Args>
class SdkCallback {
 public:
  using Function = std::function<void(Args...)>;

  void Add(const void* owner, Function function) {
    entries_.push_back(std::make_shared<Entry>(Entry{owner, std::move(function), false}));
  }

  // Removes every callback of this owner.
  void Remove(const void* owner) {
    std::erase_if(entries_, [owner](const std::shared_ptr<Entry>& e) {
      if (e->owner != owner) return false;
      e->removed = true;
      return true;
    });
  }

  void Raise(Args... args) const {
    const auto snapshot = entries_;
    for (const auto& e : snapshot)
      if (!e->removed) e->function(args...);
  }

 private:
  struct Entry {
    const void* owner;
    Function function;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace Engine::Ads
