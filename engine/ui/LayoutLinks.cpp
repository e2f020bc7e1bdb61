#include "engine/ui/LayoutLinks.hpp"

#include "engine/core/Transform.hpp"

namespace Engine::UiLayout {

namespace {
std::uint64_t structureVersion = 1;
}

std::uint64_t StructureVersion() { return structureVersion; }
void StructureChanged() { ++structureVersion; }

bool AncestorChain::Holds(const Transform& self) const {
  if (version_ != structureVersion) return false;
  const std::uint64_t hierarchy = Transform::HierarchyVersion();
  if (confirmedHierarchy_ == hierarchy) return true;
  std::size_t i = 0;
  for (const Transform* t = self.Parent(); t; t = t->Parent(), ++i)
    if (i == ancestors_.size() || ancestors_[i] != t) return false;
  if (i != ancestors_.size()) return false;
  confirmedHierarchy_ = hierarchy;
  return true;
}

void AncestorChain::Record(const Transform& self) {
  ancestors_.clear();
  for (const Transform* t = self.Parent(); t; t = t->Parent()) ancestors_.push_back(t);
  version_ = structureVersion;
  confirmedHierarchy_ = Transform::HierarchyVersion();
}

}  // namespace Engine::UiLayout
