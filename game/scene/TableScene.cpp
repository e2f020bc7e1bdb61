#include "game/scene/TableScene.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/gameplay/controller/FeedbackEventManager.hpp"
#include "game/gameplay/controller/FeedbackPlacementData.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/input/TouchInputManager.hpp"
#include "game/gameplay/launch/ItemDrag.hpp"
#include "game/gameplay/launch/ItemMoving.hpp"
#include "game/gameplay/levels/LevelLoader.hpp"
#include "game/gameplay/levels/LevelsManager.hpp"
#include "game/gameplay/spawner/ItemsSpawner.hpp"
#include "game/presentation/audio/SoundBank.hpp"
#include "game/scene/ItemTemplates.hpp"
#include "game/scene/dino/DinoScene.hpp"
#include "game/scene/look/SceneLook.hpp"

using Engine::Color;
using Engine::GameObject;
using Engine::Scene;
using Engine::Vector3;

namespace {
namespace L = TableLayout;

// A box-shaped body: a static slab or a trigger volume, given by its world centre and size.
GameObject& Slab(Scene& scene, const std::string& name, const Vector3& center, const Vector3& size, bool trigger,
                 const Color* color) {
  GameObject& object = scene.CreateObject(name);
  object.transform().SetPosition(center);
  auto* box = object.AddComponent<Engine::BoxCollider>();
  box->size = size;
  box->SetTrigger(trigger);
  if (color) {
    auto* renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer->mesh = Engine::MeshBuilder().Box(size).Share(name);
    renderer->color = *color;
  }
  return object;
}

void AddCameraAndLight(Scene& scene) {
  GameObject& camera = scene.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetPosition(Vector3(0.0f, 5.5f, -4.5f));
  camera.transform().LookAt(Vector3(0.0f, 0.0f, 4.5f));
  camera.AddComponent<Engine::Camera>()->fieldOfView = 60.0f;

  GameObject& light = scene.CreateObject("Light");
  light.transform().SetRotation(Engine::Math::Euler(50.0f, -30.0f, 0.0f));
  light.AddComponent<Engine::Light>();
}

void AddPlayField(Scene& scene) {
  const Color wood = Color::Hex(0xB07A4A), floorColor = Color::Hex(0xD8C3A5), ground = Color::Hex(0x6E8B5B);
  const float floorDepth = L::TableNearZ - L::FloorNearZ;
  GameObject& floor = Slab(scene, "Floor", Vector3(0.0f, -L::Thickness * 0.5f, L::FloorNearZ + floorDepth * 0.5f),
                           Vector3(L::HalfWidth * 2.0f, L::Thickness, floorDepth), false, &floorColor);
  floor.tag = "Floor";
  floor.GetComponent<Engine::BoxCollider>()->friction = L::Friction;
  const float tableDepth = L::TableFarZ - L::TableNearZ;
  GameObject& table = Slab(scene, "Table", Vector3(0.0f, -L::Thickness * 0.5f, L::TableNearZ + tableDepth * 0.5f),
                           Vector3(L::HalfWidth * 2.0f, L::Thickness, tableDepth), false, &wood);
  // The table's body runs on under the floor to the player's edge: one unbroken surface, so that an
  // item sliding from the floor onto the table (resting a little sunk into it, as bodies do) has no
  // edge to catch on. The floor lies on it, flush, and is what a next item lands on.
  auto* tableBox = table.GetComponent<Engine::BoxCollider>();
  tableBox->friction = L::Friction;
  const float bodyDepth = L::TableFarZ - L::FloorNearZ;
  tableBox->size.z = bodyDepth;
  tableBox->center.z = (L::FloorNearZ + bodyDepth * 0.5f) - (L::TableNearZ + tableDepth * 0.5f);
  // The room's floor: whatever falls off the sides rests here; a win item flying as a trigger turns solid on it.
  Slab(scene, "Ground", Vector3(0.0f, L::GroundTopY - 0.5f, 5.0f), Vector3(40.0f, 1.0f, 40.0f), false, &ground);
  // Across the far edge: an item reaching past it on its way off the table passes this first. It reaches
  // high enough for a win item's arc, which crosses the edge about 2 above the table: the dinosaur eats
  // (and, after the last one, celebrates) on this record.
  Slab(scene, "OnLeftTableTrigger", Vector3(0.0f, 1.5f, L::TableFarZ + 0.15f), Vector3(5.0f, 7.0f, 0.3f), true,
       nullptr);
  // The dinosaur's mouth ("Trigger") comes with the dinosaur model (ComposeDino), so a new skin eats too.
}

std::function<void(const std::string&)> FeedbackSound(Engine::AudioSource& source, const TableSceneOptions& options) {
  std::function<Engine::AudioClipPtr(const std::string&)> find = options.findClip;
  if (!find) {
    find = FeedbackClipFinder(GameSoundBank());
  }
  return [&source, find](const std::string& name) {
    if (Engine::AudioClipPtr clip = find(name)) source.PlayOneShot(clip);
  };
}
}  // namespace

void AddTableSceneSystems(Scene& scene) {
  if (!scene.GetSystem<Engine::PhysicsWorld>()) scene.AddSystem<Engine::PhysicsWorld>();
  if (!scene.GetSystem<Engine::InputSystem>()) scene.AddSystem<Engine::InputSystem>();
}

void ComposeTableScene(Scene& scene, const TableSceneOptions& options) {
  scene.Batch([&] {
    AddCameraAndLight(scene);
    AddPlayField(scene);
    ComposeDino(scene);

    GameObject& items = scene.CreateObject("Items");
    GameObject& level = scene.CreateObject("Level");
    GameObject& aim = scene.CreateObject("Aim", &level.transform());
    auto* aimRenderer = aim.AddComponent<Engine::MeshRenderer>();
    aimRenderer->mesh = Engine::MeshBuilder().Disc(0.35f, 32).Share("Aim");
    aimRenderer->color = Color(1.0f, 1.0f, 1.0f, 0.6f);
    aimRenderer->unlit = true;
    aim.SetActive(false);

    GameObject& explosionObject = scene.CreateObject("Explosion");
    auto* explosion = explosionObject.AddComponent<Engine::ParticleSystem>();
    explosion->burstCount = 24;
    explosion->lifetime = 0.5f;
    explosion->startSpeed = 2.5f;
    explosion->colors = {Color::White(), Color::Hex(0xFFE08A)};
    GameObject& confettiObject = scene.CreateObject("Confetti");
    // Over the table's far half, thrown towards the player and up: the pieces rain over the table in
    // the middle of the view, below the HUD's rows, so the score counting up stays clear of them.
    confettiObject.transform().SetPosition(Vector3(0.0f, 1.0f, 8.5f));
    confettiObject.transform().SetRotation(Engine::Math::Euler(-65.0f, 0.0f, 0.0f));
    auto* confetti = confettiObject.AddComponent<Engine::ParticleSystem>();
    confetti->burstCount = 150;
    confetti->lifetime = 2.5f;
    confetti->startSpeed = 5.0f;
    confetti->spreadAngle = 60.0f;
    confetti->gravity = 3.0f;
    confetti->spin = 360.0f;
    confetti->colors = {Color::Hex(0xFF5A5F), Color::Hex(0xFFC145), Color::Hex(0x4ECDC4), Color::Hex(0x7B61FF)};

    // One object holds the game's components; their order is the order they hear a shared record.
    GameObject& gameObject = scene.CreateObject("Game");
    auto* game = gameObject.AddComponent<Game>();
    auto* spawner = gameObject.AddComponent<ItemsSpawner>();
    auto* moving = gameObject.AddComponent<ItemMoving>();
    auto* drag = gameObject.AddComponent<ItemDrag>();
    auto* feedback = gameObject.AddComponent<FeedbackEventManager>();
    auto* audio = gameObject.AddComponent<Engine::AudioSource>();
    auto* levels = gameObject.AddComponent<LevelsManager>();
    gameObject.AddComponent<TouchInputManager>();

    game->timeDilationCurve = {{0.0f, 1.0f}, {0.15f, 0.3f}, {0.85f, 0.3f}, {1.0f, 1.0f}};
    game->scaleDilationCurve = {{0.0f, 1.0f}, {0.5f, 1.3f}, {1.0f, 1.0f}};
    game->drag = drag;
    game->spawner = spawner;
    game->itemMoving = moving;
    game->level = levels;
    game->confetti = confetti;

    spawner->items = MakeItemTemplates();
    spawner->parent = &items.transform();
    spawner->explosion = explosion;

    drag->dragCamera = scene.FindWithTag("MainCamera")->GetComponent<Engine::Camera>();
    drag->aim = &aim.transform();
    drag->level = &level.transform();

    feedback->feedbackPlacementData = options.feedback ? options.feedback : FeedbackPlacementData::Load();
    feedback->audioSource = FeedbackSound(*audio, options);

    levels->testLevel = options.testLevel;
    levels->customLevels = options.customLevels;
    if (!levels->testLevel && levels->customLevels.empty()) levels->customLevels = LevelLoader::LoadLevelList();
    DressScene(scene);
  });
}

TableSceneParts FindTableSceneParts(const Scene& scene) {
  TableSceneParts parts;
  parts.game = scene.FindObjectOfType<Game>();
  parts.feedback = scene.FindObjectOfType<FeedbackEventManager>();
  parts.spawner = scene.FindObjectOfType<ItemsSpawner>();
  parts.itemMoving = scene.FindObjectOfType<ItemMoving>();
  parts.drag = scene.FindObjectOfType<ItemDrag>();
  parts.levels = scene.FindObjectOfType<LevelsManager>();
  parts.touchInput = scene.FindObjectOfType<TouchInputManager>();
  return parts;
}
