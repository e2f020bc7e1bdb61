#include "game/scene/ItemTemplates.hpp"

#include <cmath>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/ConvexHullCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/items/ItemTemplateData.hpp"
#include "game/scene/look/FoodMeshes.hpp"

namespace {
// One rung up the ladder adds this much radius, height and mass.
constexpr float BaseRadius = 0.26f, RadiusStep = 0.055f;
constexpr float BaseHeight = 0.12f, HeightStep = 0.03f;
constexpr float BaseMass = 2.0f, MassStep = 0.1f;

// Sides of the prism that stands in for an item's round outline in the simulation.
constexpr int OutlineSides = 24;

// An upright prism from the base (y = 0) to `height`, its corners on a circle of `radius`. A flat
// round cylinder shape sinks into the table when it lands on it while sliding fast (a next item let
// go before it has landed) and stays sunk until it stops; a hull of the same outline does not.
std::vector<Engine::Vector3> OutlinePrism(float radius, float height) {
  std::vector<Engine::Vector3> points;
  points.reserve(2 * OutlineSides);
  for (int i = 0; i < OutlineSides; ++i) {
    const float a = 2.0f * Engine::Math::Pi * static_cast<float>(i) / OutlineSides;
    for (float y : {0.0f, height}) points.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
  }
  return points;
}

// Length of the pop an item makes when a merge creates it.
constexpr float SpawnPopSeconds = 0.3f;
// The share of the pop the new food flashes for.
constexpr float FlashShare = 0.35f;

// "Idle", and "Spawn" on the trigger of that name: the new food pops in from half its size, squashed
// flat as it lands on the merge, stretched as it springs up, settling round; it flashes bright (drawn
// unlit, lightened) for its first moments, so the two that merged read as having become one.
std::shared_ptr<const Engine::AnimatorController> SpawnAnimation() {
  static const auto controller = [] {
    auto pop = std::make_shared<Engine::AnimationClip>();
    pop->name = "Spawn";
    pop->duration = SpawnPopSeconds;
    pop->sample = [](Engine::GameObject& model, float time) {
      const float t = Engine::Math::Clamp01(time / SpawnPopSeconds);
      const float grow = Engine::Math::Lerp(0.5f, 1.0f, std::min(1.0f, t * 2.5f));
      // Squash (wide and low) in the first third, stretch (narrow and tall) in the second, round at the end.
      const float wobble = std::sin(t * Engine::Math::Pi * 2.0f) * (1.0f - t);
      const float across = grow * (1.0f + 0.22f * wobble), up = grow * (1.0f - 0.3f * wobble);
      model.transform().localScale = Engine::Vector3(across, up, across);
      if (auto* renderer = model.GetComponent<Engine::MeshRenderer>()) {
        const bool flash = t < FlashShare;
        renderer->unlit = flash;
        renderer->color = flash ? Engine::Color(1.0f, 0.97f, 0.9f) : Engine::Color::White();
      }
    };
    auto c = std::make_shared<Engine::AnimatorController>();
    c->states = {{"Idle", nullptr, 1.0f}, {"Spawn", pop, 1.0f}};
    c->defaultState = "Idle";
    c->transitions = {{"", "Spawn", {{"Spawn", Engine::ConditionMode::Trigger, 0}}, std::nullopt, true},
                      {"Spawn", "Idle", {}, 1.0f, false}};
    return c;
  }();
  return controller;
}

constexpr unsigned KindColors[ItemTypeCount] = {0xC8893F, 0x8B5A2B, 0xF2A7C3, 0xE36B9A, 0xE8B65A,
                                                0xD9A441, 0x5A6ED1, 0xF5E1C8, 0xB5562F};
}  // namespace

ItemShape ItemShapeOf(ItemType kind) {
  const float k = static_cast<float>(static_cast<int>(kind));
  return {BaseRadius + RadiusStep * k, BaseHeight + HeightStep * k, BaseMass + MassStep * k,
          Engine::Color::Hex(KindColors[static_cast<int>(kind)])};
}

Engine::ObjectTemplatePtr MakeItemTemplate(ItemType kind) {
  const ItemShape shape = ItemShapeOf(kind);
  Engine::MeshPtr mesh = FoodMesh(kind);

  Engine::ObjectTemplate itemTemplate;
  itemTemplate.name = std::string(ToString(kind));
  itemTemplate.build = [kind, shape, mesh](Engine::GameObject& object) {
    object.tag = "Item";
    auto* body = object.AddComponent<Engine::Rigidbody>();
    body->mass = shape.mass;
    auto* collider = object.AddComponent<Engine::ConvexHullCollider>(OutlinePrism(shape.radius, shape.height));
    collider->friction = ItemFriction;
    Engine::GameObject& model = object.scene().CreateObject("Model", &object.transform());
    auto* renderer = model.AddComponent<Engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->castShadow = true;
    auto* animator = model.AddComponent<Engine::Animator>();
    animator->controller = SpawnAnimation();
    auto* item = object.AddComponent<Item>();
    item->id = kind;
    item->rb = body;
    item->collider = collider;
    item->model = &model;
    item->animator = animator;
  };
  ItemTemplateData::Write(itemTemplate, kind, shape.height);
  return std::make_shared<const Engine::ObjectTemplate>(std::move(itemTemplate));
}

std::vector<Engine::ObjectTemplatePtr> MakeItemTemplates() {
  std::vector<Engine::ObjectTemplatePtr> templates;
  for (ItemType kind : AllItemTypes) templates.push_back(MakeItemTemplate(kind));
  return templates;
}
