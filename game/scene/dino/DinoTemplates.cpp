#include "game/scene/dino/DinoTemplates.hpp"

#include <mutex>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/resources/Resources.hpp"
#include "game/gameplay/dino/Dino.hpp"
#include "game/gameplay/dino/DinoTemplateData.hpp"
#include "game/scene/dino/DinoClips.hpp"
#include "game/scene/dino/DinoModel.hpp"
#include "game/scene/dino/DinoRig.hpp"

void ApplyDinoRoles(Dino& dino) {
  dino.idleAnimation = DinoAnimations::IdleA;
  dino.startAnimation = DinoAnimations::Hello;  // greets the level, and the revive
  dino.mergeAnimation = DinoAnimations::Yes;    // nods at a new best kind
  dino.eatAnimation = DinoAnimations::Eat;
  dino.victoryAnimation = DinoAnimations::Jump;  // hops until the next level
  dino.defeatAnimation = DinoAnimations::Sick;
}

Engine::ObjectTemplatePtr MakeDinoTemplate(const DinoSkin& skin) {
  // The meshes are built when the first dinosaur of the skin is: the start builds one skin's, the
  // others wait for their photograph or their purchase. Every dinosaur of a skin, in any scene on
  // any thread (the sim runs several at once), shares them.
  struct Meshes {
    std::once_flag built;
    std::shared_ptr<const DinoMeshes> meshes;
  };
  auto shared = std::make_shared<Meshes>();
  Engine::ObjectTemplate dinoTemplate;
  dinoTemplate.name = skin.id;
  dinoTemplate.prepare = [skin, shared] {
    std::call_once(shared->built, [&] { shared->meshes = BuildDinoMeshes(skin); });
  };
  dinoTemplate.build = [skin, shared](Engine::GameObject& root) {
    std::call_once(shared->built, [&] { shared->meshes = BuildDinoMeshes(skin); });
    root.tag = "Dino";
    root.AddComponent<DinoRig>();
    BuildDinoModel(root, *shared->meshes);
    auto* animator = root.AddComponent<Engine::Animator>();
    animator->controller = DinoAnimatorController();
    auto* dino = root.AddComponent<Dino>();
    dino->animator = animator;
    ApplyDinoRoles(*dino);

    auto* press = root.AddComponent<Engine::BoxCollider>();
    press->center = DinoLayout::PressCenter;
    press->size = DinoLayout::PressSize;

    // Named as items expect it. Unturned and unscaled, so its box is the world box wherever the model stands.
    Engine::GameObject& mouth = root.scene().CreateObject("Trigger", &root.transform());
    mouth.transform().SetPosition(DinoLayout::MouthCenter);
    mouth.transform().SetRotation(Engine::Math::Identity());
    auto* mouthBox = mouth.AddComponent<Engine::BoxCollider>();
    mouthBox->size = DinoLayout::MouthSize;
    mouthBox->SetTrigger(true);
  };
  DinoTemplateData::Write(dinoTemplate, {DinoLayout::Position, Engine::Math::Identity()});
  return std::make_shared<const Engine::ObjectTemplate>(std::move(dinoTemplate));
}

void RegisterDinoTemplates() {
  static const std::vector<Engine::ObjectTemplatePtr> templates = [] {
    std::vector<Engine::ObjectTemplatePtr> built;
    for (const DinoSkin& skin : DinoSkins()) built.push_back(MakeDinoTemplate(skin));
    return built;
  }();
  for (const auto& t : templates) Engine::Resources::RegisterTemplate("Dino/" + t->name, *t);
}
