#pragma once
#include <memory>
#include <utility>

#include "game/framework/events/Event.hpp"
#include "game/framework/events/RecordRef.hpp"

namespace Orvel {

// Published by the bus after each delivered record, wrapping it; the one record through which
// analytics sees every other. It is never wrapped itself.
class EventProcessed final : public Event<EventProcessed> {
 public:
  // The record that was delivered. Read it like a std::shared_ptr; keep it by converting it to one.
  const Internal::RecordRef InnerEvent;

  explicit EventProcessed(Internal::RecordRef innerEvent) noexcept : InnerEvent(std::move(innerEvent)) {}
  explicit EventProcessed(std::shared_ptr<const Internal::AbstractEvent> innerEvent)
      : InnerEvent(innerEvent ? Internal::RecordRef(Internal::BoxSharedRecord(std::move(innerEvent)))
                              : Internal::RecordRef()) {}

  static constexpr RecordInfo Info = PlainRecord("EventProcessed");
};

}  // namespace Orvel

using Orvel::EventProcessed;
