#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

struct ShopDinoChanged;

// Puts the chosen dinosaur model into the scene: on its first frame the one of the saved skin id,
// and a fresh one whenever the shop names a skin (even the one shown). Models are object templates
// under "Dino/"; a template carries its own Dino component, animator, press collider and mouth trigger.
// An id with no template at its path shows the default skin instead (one line on the error output
// names the path); only when the default template is missing too is no dinosaur shown.
class DinoSpawner : public Engine::Component {
 public:
  static constexpr const char* DefaultSkinId = "default";
  static constexpr const char* DefaultPath = "Dino/Dino-01";

  std::string dinoSkeenId;               // the saved skin id read on the first frame
  Engine::Ref<Engine::GameObject> dino;  // the model instantiated last; owned

  // "Dino/Dino-01" for the id "default" (exactly), else "Dino/" followed by the id as it is.
  static std::string TemplatePath(const std::string& skinId);
  // Makes ahead what the model of the saved skin shares with every dinosaur of it (its meshes), so
  // that the first frame does not: for a start that waits on something else (the browser's drawing
  // context). Reads the saved id as Start does; the default skin's for an id with no template.
  static void PrepareSavedModel();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnShopDinoChanged(const ShopDinoChanged& e);

 private:
  void Replace(const std::string& skinId);
};
