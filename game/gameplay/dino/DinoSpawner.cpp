#include "game/gameplay/dino/DinoSpawner.hpp"

#include <iostream>

#include "engine/core/Scene.hpp"
#include "engine/log/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/dino/DinoTemplateData.hpp"

std::string DinoSpawner::TemplatePath(const std::string& skinId) {
  return skinId == DefaultSkinId ? std::string(DefaultPath) : "Dino/" + skinId;
}

void DinoSpawner::Awake() { Orvel::Event<ShopDinoChanged>::AddListener(this, &DinoSpawner::OnShopDinoChanged); }

void DinoSpawner::OnDestroy() { Orvel::Event<ShopDinoChanged>::RemoveListener(this, &DinoSpawner::OnShopDinoChanged); }

void DinoSpawner::PrepareSavedModel() {
  const std::string id = GameState::Default().Get<DinoSkeenSavable>()->Value().value_or(DefaultSkinId);
  Engine::ObjectTemplatePtr model = Engine::Resources::LoadTemplate(TemplatePath(id));
  if (!model) model = Engine::Resources::LoadTemplate(DefaultPath);
  if (model && model->prepare) model->prepare();
}

void DinoSpawner::Start() {
  // A stored null id is a damaged save, not a skin: show the default one.
  dinoSkeenId = GameState::Default().Get<DinoSkeenSavable>()->Value().value_or(DefaultSkinId);
  Replace(dinoSkeenId);
}

void DinoSpawner::OnShopDinoChanged(const ShopDinoChanged& e) { Replace(e.DinoId); }

void DinoSpawner::Replace(const std::string& skinId) {
  if (Engine::GameObject* old = dino.Get()) scene().Destroy(*old);
  dino.Reset(nullptr);
  const std::string path = TemplatePath(skinId);
  Engine::ObjectTemplatePtr model = Engine::Resources::LoadTemplate(path);
  if (!model && path != DefaultPath) {
    // An id that names no skin (a save from another version, a damaged one) must not leave the
    // table without its dinosaur: the default skin stands in.
    Engine::Log::Warn("dino", "no dinosaur template at \"{}\"; showing \"{}\"", path, DefaultPath);
    model = Engine::Resources::LoadTemplate(DefaultPath);
  }
  if (!model) {
    Engine::Log::Error("dino", "no dinosaur template at \"{}\"", DefaultPath);
    return;
  }
  const DinoTemplateData::Pose pose = DinoTemplateData::PoseOf(*model);
  dino.Reset(&scene().Instantiate(*model, pose.position, pose.rotation));
}
