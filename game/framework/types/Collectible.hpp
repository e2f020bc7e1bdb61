#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/render/RenderTexture.hpp"
#include "game/framework/types/CollectibleType.hpp"

// An unlockable item of the meta-game (a dinosaur skin), as carried by its object template: one
// Collectible per template, owned by the collection, so a record that points to it stays valid for
// the whole run. Unlock state lives in the game-state savables (CollectionSavable), never here.
class Collectible {
 public:
  // Suffix the engine appends to the names of instantiated copies.
  static constexpr std::string_view InstanceTag = "(Clone)";
  using Sprite = std::shared_ptr<const Engine::RenderTexture>;

  Collectible(std::string objectName, CollectibleType type) : objectName(std::move(objectName)), type(type) {}
  // The collectible a template carries: its id is the template's name.
  Collectible(Engine::ObjectTemplatePtr objectTemplate, CollectibleType type)
      : objectName(objectTemplate ? objectTemplate->name : std::string()),
        type(type),
        objectTemplate(std::move(objectTemplate)) {}

  CollectibleType Type() const { return type; }

  // The object's name with every InstanceTag removed, so a template and all its copies share one id.
  std::string UniqueId() const {
    std::string id = objectName;
    for (auto at = id.find(InstanceTag); at != std::string::npos; at = id.find(InstanceTag, at)) {
      id.erase(at, InstanceTag.size());
    }
    return id;
  }

  // The template that builds the collectible's model; null for a collectible made without one.
  const Engine::ObjectTemplatePtr& Template() const { return objectTemplate; }

  // The picture shown for it: the one rendered at run time once there is one, else the design-time one.
  Sprite Preview() const { return runtimePreview ? runtimePreview : preview; }
  // Sets the run-time picture (kept in memory only).
  void SetPreview(Sprite picture) { runtimePreview = std::move(picture); }
  Sprite preview;         // design-time picture (drawn with the content, available without a renderer)
  Sprite runtimePreview;  // rendered from the model at run time; not persisted

  // A collectible of type None always counts; otherwise its id must be in CollectionSavable (the
  // stored truth value is not looked at).
  bool IsUnlocked() const;
  // Stores the id (if absent), records it as the last unlocked one and publishes CollectibleUnlocked,
  // also when it was unlocked before.
  void Unlock();
  // The same without the record: for what the game owns from the start.
  void UnlockNoEvent();

 private:
  std::string objectName;
  CollectibleType type;
  Engine::ObjectTemplatePtr objectTemplate;
};
