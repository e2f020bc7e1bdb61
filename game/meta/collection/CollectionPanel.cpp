#include "game/meta/collection/CollectionPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/framework/events/Records.hpp"
#include "game/meta/collection/Collection.hpp"
#include "game/meta/collection/CollectionPreviewGenerator.hpp"

void CollectionPanel::Awake() {
  instance = this;
  Orvel::Event<BackToHomeRequested>::AddListener(this, &CollectionPanel::OnBackToHomeRequested);
  Orvel::Event<CollectionPanelRequested>::AddListener(this, &CollectionPanel::OnCollectionPanelRequested);
  Orvel::Event<CollectionElementFeatured>::AddListener(this, &CollectionPanel::OnCollectionElementFeatured);
}

void CollectionPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
  Orvel::Event<BackToHomeRequested>::RemoveListener(this, &CollectionPanel::OnBackToHomeRequested);
  Orvel::Event<CollectionPanelRequested>::RemoveListener(this, &CollectionPanel::OnCollectionPanelRequested);
  Orvel::Event<CollectionElementFeatured>::RemoveListener(this, &CollectionPanel::OnCollectionElementFeatured);
}

void CollectionPanel::OnBackToHomeRequested(const BackToHomeRequested&) { Hide(true); }
void CollectionPanel::OnCollectionPanelRequested(const CollectionPanelRequested&) { Show(true); }

void CollectionPanel::Show(bool shouldAnimate) {
  if (!isInitialized) Initialize();
  Panel::Show(shouldAnimate);
}

void CollectionPanel::Initialize() {
  isInitialized = true;
  // Previews still being photographed in the background are finished now: every tile shows its
  // model from the first opening on.
  for (CollectionPreviewGenerator* generator : scene().FindObjectsOfType<CollectionPreviewGenerator>(true))
    generator->GenerateRemaining();
  const Collection* collection = Collection::Instance();
  for (const auto& s : sections)
    if (CollectionSection* section = s.Get()) section->Initialize(collection);
  // Only once every tile holds its collectible: the featuring then finds its tile whether it is
  // delivered at once or after the record being delivered now.
  for (const auto& s : sections)
    if (CollectionSection* section = s.Get(); section && section->type == CollectibleType::Currency)
      CollectionElementFeatured(section->InitialFeature()).Invoke();
}

void CollectionPanel::SetFeatured(bool flag) {
  if (CollectionElement* featured = featuredElement.Get())
    if (Engine::Image* image = featured->previewImage.Get()) image->SetEnabled(flag);
}

void CollectionPanel::OnCollectionElementFeatured(const CollectionElementFeatured& record) {
  CollectionElement* featured = featuredElement.Get();
  if (!featured) return;
  featured->collectible = record.Collectible;
  featured->UpdatePreview();
}
