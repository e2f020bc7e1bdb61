#include "game/framework/events/EventQueue.hpp"

#include <exception>
#include <new>
#include <utility>

#include "game/framework/events/EventProcessed.hpp"

namespace Orvel::Internal {

namespace {
// The first exception of the running top-level publish, made on the first failure ever and never
// destroyed, so that a publish from a static destructor still has it.
std::exception_ptr& FirstFailure() {
  alignas(std::exception_ptr) static unsigned char storage[sizeof(std::exception_ptr)];
  static std::exception_ptr* const slot = ::new (static_cast<void*>(storage)) std::exception_ptr();
  return *slot;
}
}  // namespace

void EventQueue::KeepFailure() noexcept {
  if (failed) return;
  FirstFailure() = std::current_exception();
  failed = true;
}

void EventQueue::Finish() {
  HandlerList::FreeRetired();
  if (!failed) return;
  failed = false;
  const std::exception_ptr failure = std::exchange(FirstFailure(), nullptr);
  std::rethrow_exception(failure);
}

void EventQueue::DeliverNewWrapper(RecordBox* inner) {
  Record innerRecord(inner);
  Event<EventProcessed>::DeliverOwned(Record(MakeRecord<EventProcessed>(std::move(innerRecord))));
}

void EventQueue::Drain() noexcept {
  auto& queue = waiting.value;
  // Handlers append while this runs, so the vector may grow: each action is moved out before it runs.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    Action action = std::move(queue[next]);
    Run([&action] { action.delivery(action.record); });
  }
  queue.clear();
}

void EventQueue::Append(Delivery delivery, Record&& record) {
  waiting.value.push_back(Action{delivery, std::move(record)});
}

void EventQueue::Append(Delivery delivery, Record&& record, Delivery processed, Record&& processedRecord) {
  waiting.value.push_back(Action{delivery, std::move(record)});
  waiting.value.push_back(Action{processed, std::move(processedRecord)});
}

}  // namespace Orvel::Internal
