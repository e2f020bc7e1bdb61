#pragma once
#include <memory>
#include <utility>

#include "game/framework/events/Event.hpp"

namespace Orvel {

// Published by the bus after each delivered record, wrapping it; the one record through which
// analytics sees every other. It is never wrapped itself.
class EventProcessed final : public Event<EventProcessed> {
 public:
  const std::shared_ptr<const Internal::AbstractEvent> InnerEvent;  // the record that was delivered

  explicit EventProcessed(std::shared_ptr<const Internal::AbstractEvent> innerEvent)
      : InnerEvent(std::move(innerEvent)) {}

  static constexpr RecordInfo Info = PlainRecord("EventProcessed");
};

}  // namespace Orvel

using Orvel::EventProcessed;
