#include "game/framework/events/HandlerList.hpp"

#include <algorithm>
#include <exception>
#include <iterator>

namespace Orvel::Internal {

HandlerList::Block& HandlerList::Own() {
  if (block->shares > 1) {
    Block* copy = new Block{1, block->handlers};
    Release(block);
    block = copy;
  }
  return *block;
}

void HandlerList::CallAll(const Handler::Record& record) const {
  const Snapshot snapshot = Read();
  std::exception_ptr firstFailure;
  for (const Handler& handler : snapshot) {
    try {
      handler.Call(record);
    } catch (...) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
}

void HandlerList::Append(const Handler& handler) { Own().handlers.push_back(handler); }

void HandlerList::RemoveLast(const Handler& handler) {
  const auto& handlers = block->handlers;
  const auto found = std::find(handlers.rbegin(), handlers.rend(), handler);
  if (found == handlers.rend()) return;  // nothing to remove: keep the block shared
  const auto index = std::distance(handlers.begin(), found.base()) - 1;
  auto& owned = Own().handlers;
  owned.erase(owned.begin() + index);
}

}  // namespace Orvel::Internal
