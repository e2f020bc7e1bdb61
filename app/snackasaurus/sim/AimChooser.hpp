#pragma once
#include <vector>

#include "engine/math/Math.hpp"
#include "game/gameplay/items/ItemType.hpp"
#include "game/scene/ItemTemplates.hpp"
#include "game/scene/TableScene.hpp"

namespace Sim {

// What the auto-player sees of one item lying on the table: its kind and the box it takes up.
struct TableItem {
  ItemType kind = ItemType::Cookie;
  float x = 0.0f, z = 0.0f;  // centre, seen from above
  float radius = 0.0f;       // half its width across the table
  float bottom = 0.0f, top = 0.0f;
  float mass = 1.0f;
};

// The item about to be launched straight ahead along +z from where it waits.
struct Shot {
  ItemType kind = ItemType::Cookie;
  float z = 0.0f;
  float radius = 0.0f;
  float height = 0.0f;
  float mass = 1.0f;
  float speed = 0.0f;  // along +z, just after the launch
  // The dinosaur's health bar, 0..1 (1 in levels without one). Whatever leaves the table over the far
  // edge is eaten and refills it, so a low bar makes a shot off the end worth more than a merge.
  float health = 1.0f;
};

// How fast sliding friction slows an item on the table, m/s² (measured: a launch at speed v slides
// v² / (2 · SlideDeceleration) metres when nothing is in the way): the two surfaces' frictions multiply.
inline constexpr float SlideDeceleration = ItemFriction * TableLayout::Friction * 9.81f;
// The far edge of the table and its sides: an item pushed past them is gone.
inline constexpr float TableEndZ = 9.6f;
inline constexpr float TableHalfWidth = 2.2f;

// Why an x was chosen, best first.
enum class AimReason {
  SameKind,      // the first item in the lane is of the shot's kind: they merge
  PushIntoPair,  // the first item in the lane is knocked into another of its own kind
  Stops,         // the lane is free, and the shot comes to rest on the table as a future partner
  Blocked,       // the shot stops at an item of another kind, which stays on the table
  Wasted,        // the lane is free and the shot slides off the far end (it feeds the dinosaur)
  KnocksOff,     // the shot knocks an item off the table: the last resort, unless the dinosaur starves
};

struct Aim {
  float x = 0.0f;
  AimReason reason = AimReason::Wasted;
};

// Held items slide within -MaxX..MaxX.
inline constexpr float MaxX = 1.5f;

// The x to launch `shot` from, given the items on the table. Deterministic: the same table gives the
// same x. Looks at the lane the shot sweeps (its width), the first item in it within reach, and, for
// a first item of another kind, where that item would be knocked.
// Launch points within AvoidRadius of an x in `avoid` are taken only when nothing else is left: the
// player saw a launch there change nothing.
Aim ChooseAim(const Shot& shot, const std::vector<TableItem>& table, const std::vector<float>& avoid = {});
inline constexpr float AvoidRadius = 0.15f;

}  // namespace Sim
