#include "game/framework/events/HandlerList.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/FrameFailure.hpp"
#include "game/framework/events/RecordInfo.hpp"

namespace Orvel::Internal {

void HandlerList::Destroy(Block* block) { delete block; }

void HandlerList::NoteFailedRecord(const AbstractEvent& record) {
  Engine::NoteFailure(std::current_exception(), "a handler of " + std::string(record.Describe().Name));
}

HandlerList::Block& HandlerList::Own() {
  if (block == nullptr) {
    block = new Block;
  } else if (block->shares > 1) {
    Block* copy = new Block{1, block->handlers};
    Release(block);
    block = copy;
  }
  return *block;
}

void HandlerList::Append(const Handler& handler) { Own().handlers.push_back(handler); }

void HandlerList::RemoveLast(const Handler& handler) {
  if (block == nullptr) return;
  const auto& handlers = block->handlers;
  const auto found = std::find(handlers.rbegin(), handlers.rend(), handler);
  if (found == handlers.rend()) return;  // nothing to remove: keep the block shared
  const auto index = std::distance(handlers.begin(), found.base()) - 1;
  auto& owned = Own().handlers;
  owned.erase(owned.begin() + index);
}

}  // namespace Orvel::Internal
