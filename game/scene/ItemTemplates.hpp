#pragma once
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/math/Math.hpp"
#include "game/gameplay/items/ItemType.hpp"

// The nine item templates: each an upright flat cylinder whose size and mass grow up the ladder
// (a cookie is a small flat disc, a pie a large one). The object's origin is the centre of the
// item's base, so an item placed at height y rests with its bottom at y.
//
// Built object: "<Kind>" with Rigidbody, ConvexHullCollider (a many-sided prism of the item's radius
// and height) and Item (id, rb, collider, model set),
// and a child "Model" with the item's MeshRenderer. Template data: ItemTemplateData (kind, height).
struct ItemShape {
  float radius;
  float height;
  float mass;
  Engine::Color color;
};

// The friction of an item's surface; with the table's (TableLayout::Friction) it sets how far a
// launched item slides.
inline constexpr float ItemFriction = 0.6f;

ItemShape ItemShapeOf(ItemType kind);
Engine::ObjectTemplatePtr MakeItemTemplate(ItemType kind);
// Index k holds the template of kind k.
std::vector<Engine::ObjectTemplatePtr> MakeItemTemplates();
