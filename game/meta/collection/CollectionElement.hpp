#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

class Collectible;
struct CollectionElementFeatured;
struct CollectibleUnlocked;

// One tile of a collection section, or (isFeatured) the panel's large view of the featured
// collectible. A tile shows its collectible's preview with a lock while it is locked; tapping it
// features it, and featuring an unlocked collectible makes it the dinosaur skin. Its border marks
// the featured tile.
class CollectionElement : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> previewImage;
  Engine::Ref<Engine::Image> lockIcon;        // its object is shown while the collectible is locked
  Engine::Ref<Engine::Image> featuredBorder;  // the selection frame
  Engine::Ref<Engine::Button> button;         // taps; none on the featured view
  bool isFeatured = false;
  Collectible* collectible = nullptr;

  // Shows the collectible (or hides the element without one).
  void UpdatePreview();
  bool IsBorderShown() const;
  bool IsLockShown() const;

  void OnClick();
  void OnCollectionElementFeatured(const CollectionElementFeatured& record);
  void OnCollectibleUnlocked(const CollectibleUnlocked& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetBorder(bool shown);
};
