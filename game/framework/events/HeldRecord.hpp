#pragma once
#include <memory>
#include <utility>

#include "game/framework/events/AbstractEvent.hpp"

namespace Orvel::Internal {

// A record the bus still needs after its delivery: either owned here, or borrowed from a channel's
// Last slot, which must then be handed over (Reclaim) before that slot changes. Borrowing keeps a
// record that is also Last at a single reference, so that a publish touches a record's reference
// count only when the record is made and when it dies: a second count update of one record shortly
// after the first waits for that one to reach memory, which costs about as much as a whole
// allocation and release.
class HeldRecord {
 public:
  using Record = std::shared_ptr<const AbstractEvent>;

  constexpr HeldRecord() = default;
  HeldRecord(const HeldRecord&) = delete;
  HeldRecord& operator=(const HeldRecord&) = delete;

  bool Empty() const { return lender == nullptr && !owned; }
  // The held record (null when empty).
  const Record& Get() const { return lender != nullptr ? *lender : owned; }

  void Own(Record&& record) {
    Record previous = std::exchange(owned, std::move(record));
    lender = nullptr;
  }
  // Holds whatever `slot` holds; its owner calls Reclaim(slot) before changing it.
  void Borrow(const Record& slot) {
    if (owned) owned.reset();
    lender = &slot;
  }
  // Holds what `other` held; `other` is left empty.
  void TakeFrom(HeldRecord& other) {
    Record previous = std::exchange(owned, std::move(other.owned));
    lender = std::exchange(other.lender, nullptr);
  }
  // Gives the record up, as a reference of the caller's own.
  Record Take() {
    // Both arms are values: with a borrowed reference on one side, `std::move(owned)` would be copied.
    Record record = lender != nullptr ? Record(*lender) : std::move(owned);
    lender = nullptr;
    owned.reset();
    return record;
  }
  void Reset() {
    lender = nullptr;
    Record previous = std::move(owned);
  }

  // `slot` is about to change: a record borrowed from it is taken over first.
  void Reclaim(Record& slot) {
    if (lender != &slot) return;
    owned = std::move(slot);
    lender = nullptr;
  }

 private:
  Record owned;
  const Record* lender = nullptr;
};

}  // namespace Orvel::Internal
