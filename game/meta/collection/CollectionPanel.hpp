#pragma once
#include <vector>

#include "game/meta/collection/CollectionElement.hpp"
#include "game/meta/collection/CollectionSection.hpp"
#include "game/ui/Panel.hpp"

struct BackToHomeRequested;
struct CollectionPanelRequested;
struct CollectionElementFeatured;

// The shop: the collection in sections switched by tabs, and a large view of the featured
// collectible. The sections are built on the first show only.
class CollectionPanel : public Panel {
 public:
  // The panel of the live scene, for the tiles; cleared when it is destroyed, so a reloaded scene
  // never reaches the panel of the one before.
  static inline CollectionPanel* instance = nullptr;

  std::vector<Engine::Ref<CollectionSection>> sections;
  Engine::Ref<CollectionElement> featuredElement;  // isFeatured
  bool IsInitialized() const { return isInitialized; }

  void Show(bool shouldAnimate) override;
  // Shows or hides the featured view's picture.
  void SetFeatured(bool flag);

  void OnBackToHomeRequested(const BackToHomeRequested& record);
  void OnCollectionPanelRequested(const CollectionPanelRequested& record);
  void OnCollectionElementFeatured(const CollectionElementFeatured& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Initialize();
  bool isInitialized = false;
};
