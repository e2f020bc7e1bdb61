#include "game/meta/collection/CollectionElement.hpp"

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/types/Collectible.hpp"
#include "game/meta/collection/CollectionPanel.hpp"
#include "game/meta/unlock/UnlockRandomCollectibleButton.hpp"

void CollectionElement::Awake() {
  if (button) button->onClick.AddListener(this, &CollectionElement::OnClick);
  Orvel::Event<CollectionElementFeatured>::AddListener(this, &CollectionElement::OnCollectionElementFeatured);
  Orvel::Event<CollectibleUnlocked>::AddListener(this, &CollectionElement::OnCollectibleUnlocked);
}

void CollectionElement::OnDestroy() {
  Orvel::Event<CollectionElementFeatured>::RemoveListener(this, &CollectionElement::OnCollectionElementFeatured);
  Orvel::Event<CollectibleUnlocked>::RemoveListener(this, &CollectionElement::OnCollectibleUnlocked);
}

void CollectionElement::UpdatePreview() {
  if (!collectible) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  if (Engine::Image* image = previewImage.Get()) image->texture = collectible->Preview();
  if (Engine::Image* lock = lockIcon.Get())
    lock->gameObject().SetActive(!UnlockRandomCollectibleButton::ShowsUnlocked(*collectible));
}

bool CollectionElement::IsBorderShown() const {
  const Engine::Image* border = featuredBorder.Get();
  return border && border->Enabled();
}

bool CollectionElement::IsLockShown() const {
  const Engine::Image* lock = lockIcon.Get();
  return lock && lock->gameObject().ActiveSelf();
}

void CollectionElement::SetBorder(bool shown) {
  if (Engine::Image* border = featuredBorder.Get()) border->SetEnabled(shown);
}

void CollectionElement::OnClick() {
  if (collectible) CollectionElementFeatured(collectible).Invoke();
}

void CollectionElement::OnCollectibleUnlocked(const CollectibleUnlocked&) { UpdatePreview(); }

void CollectionElement::OnCollectionElementFeatured(const CollectionElementFeatured& record) {
  if (isFeatured) return;
  Collectible* featured = record.Collectible;
  if (!collectible || !featured) {
    SetBorder(false);
    return;
  }
  const bool match = featured->UniqueId() == collectible->UniqueId();
  // Tapping the selection again changes nothing; during a random unlock the final featuring of the
  // tile the roulette stopped on must still run, so it is never skipped then.
  if (match && IsBorderShown() && !UnlockRandomCollectibleButton::isBlock) return;
  SetBorder(match);
  if (!match) return;
  if (CollectionPanel::instance) CollectionPanel::instance->SetFeatured(true);
  if (!UnlockRandomCollectibleButton::ShowsUnlocked(*featured)) return;
  const std::string id = featured->UniqueId();
  GameState::Default().Get<DinoSkeenSavable>()->SetValue(id);
  ShopDinoChanged(id).Invoke();
}
