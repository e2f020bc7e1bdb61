#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

class Transform;

// What a UI element knows about the objects above it (its canvas, whether it is a root, which
// rectangle it lays out in) takes a component search per ancestor to find, and the UI asks for it
// many times per frame. The answers are kept and trusted for as long as the hierarchy above is
// the same chain of transforms and no canvas or rect transform has come or gone anywhere since.
namespace UiLayout {

// Moves whenever a Canvas or RectTransform is created, woken or destroyed.
std::uint64_t StructureVersion();
void StructureChanged();

// The ancestors of one transform as they were when its links were last looked up.
class AncestorChain {
 public:
  // Whether the links recorded for `self` still hold: at once while no transform anywhere has
  // changed its parent since they were last confirmed, else by comparing the chain.
  bool Holds(const Transform& self) const;
  void Record(const Transform& self);

 private:
  std::uint64_t version_ = 0;                     // never recorded
  mutable std::uint64_t confirmedHierarchy_ = 0;  // the Transform::HierarchyVersion the chain was last seen at
  std::vector<const Transform*> ancestors_;       // nearest first
};

}  // namespace UiLayout
}  // namespace Engine
