#pragma once
#include "engine/render/Mesh.hpp"
#include "game/gameplay/items/ItemType.hpp"

// The nine foods as a player sees them, each in its own colours and outline so a kind is told apart
// at a glance: a chocolate-chip cookie, a chocolate muffin in a paper cup, a cupcake with a swirl of
// pink frosting and a cherry, a glazed donut with sprinkles, a stack of pancakes with syrup and butter, a
// square waffle with its grid, a blueberry cheesecake slice, a piece of chocolate layer cake and a
// lattice pie.
//
// Each mesh fills its kind's collider (ItemShapeOf: radius and height) with its origin at the centre of
// the base, as the item templates expect; domed tops (muffin, cupcake) rise a little above it.
// Meshes are built on first use and shared.
Engine::MeshPtr FoodMesh(ItemType kind);

// The colour covering most of the food's top, as a player looking down on the table sees it.
Engine::Color FoodTopColour(ItemType kind);
