#include "game/meta/unlock/CollectibleUnlockedToast.hpp"

#include "engine/core/Routine.hpp"
#include "game/framework/events/Records.hpp"

namespace {
Engine::Routine HideAfter(CollectibleUnlockedToast& toast, float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  toast.Hide(true);
}
}  // namespace

void CollectibleUnlockedToast::Awake() {
  Orvel::Event<CollectibleUnlocked>::AddListener(this, &CollectibleUnlockedToast::OnCollectibleUnlocked);
}

void CollectibleUnlockedToast::OnDestroy() {
  Orvel::Event<CollectibleUnlocked>::RemoveListener(this, &CollectibleUnlockedToast::OnCollectibleUnlocked);
}

void CollectibleUnlockedToast::OnCollectibleUnlocked(const CollectibleUnlocked&) { Show(true); }

void CollectibleUnlockedToast::OnShow() {
  Panel::OnShow();
  StopAllRoutines();
  StartRoutine(HideAfter(*this, showDuration));
}
