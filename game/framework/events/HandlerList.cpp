#include "game/framework/events/HandlerList.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/FrameFailure.hpp"
#include "game/framework/events/EventQueue.hpp"
#include "game/framework/events/RecordInfo.hpp"

namespace Orvel::Internal {

HandlerList::~HandlerList() {
  if (block == nullptr) return;
  if (EventQueue::delivering) {
    Retire(block);  // a delivery may still be running it
  } else {
    delete block;
  }
}

void HandlerList::Failed(const AbstractEvent& record) {
  EventQueue::KeepFailure();
  Engine::NoteFailure(std::current_exception(), "a handler of " + std::string(record.Describe().Name));
}

void HandlerList::Retire(Block* old) noexcept {
  old->nextRetired = retired;
  retired = old;
}

void HandlerList::FreeRetired() noexcept {
  while (Block* old = retired) {
    retired = old->nextRetired;
    delete old;
  }
}

HandlerList::Block& HandlerList::Own() {
  if (block == nullptr) {
    block = new Block;
  } else if (EventQueue::delivering && !block->unread) {
    Block* copy = new Block{block->handlers};
    Retire(block);
    block = copy;
  }
  return *block;
}

void HandlerList::Append(const Handler& handler) { Own().handlers.push_back(handler); }

void HandlerList::RemoveLast(const Handler& handler) {
  if (block == nullptr) return;
  const auto& handlers = block->handlers;
  const auto found = std::find(handlers.rbegin(), handlers.rend(), handler);
  if (found == handlers.rend()) return;  // nothing to remove: leave the block as it is
  const auto index = std::distance(handlers.begin(), found.base()) - 1;
  auto& owned = Own().handlers;
  owned.erase(owned.begin() + index);
}

}  // namespace Orvel::Internal
