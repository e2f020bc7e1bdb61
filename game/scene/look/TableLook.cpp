/*
 * Dresses a composed table scene in generated meshes. DressTable swaps new meshes onto the table,
 * near floor and ground objects it finds by name, then adds the rim, legs and back wall as objects
 * of their own. The rim and legs are modelled directly in scene coordinates from the TableLayout
 * constants and placed at the origin, so a change of layout moves them along. The wall is modelled
 * around its own origin and pushed back to its distance when it is placed.
 */
#include "game/scene/look/TableLook.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/scene/TableScene.hpp"

using Engine::Color;
using Engine::GameObject;
using Engine::Matrix4;
using Engine::MeshBuilder;
using Engine::Scene;
using Engine::Vector3;

namespace {
namespace L = TableLayout;

constexpr unsigned DarkWood = 0x7A4A26;
constexpr unsigned Wall = 0x2F6E7A;
constexpr unsigned WallTile = 0x3A8090;
constexpr unsigned Skirting = 0x24535C;
constexpr unsigned RoomFloor = 0x5B4636;

constexpr float RimWidth = 0.2f;
constexpr float RimRise = 0.07f;  // above the table top
constexpr float WallZ = 17.0f;

Matrix4 At(const Vector3& p) { return glm::translate(Matrix4(1.0f), p); }

// Creates a new object on each call and does not look for one of that name, so dressing the same
// scene twice would add a second rim, set of legs and wall.
GameObject& Decor(Scene& scene, const std::string& name, const Vector3& position, Engine::MeshPtr mesh) {
  GameObject& object = scene.CreateObject(name);
  object.transform().SetPosition(position);
  object.AddComponent<Engine::MeshRenderer>()->mesh = std::move(mesh);
  return object;
}

// A name the scene lacks is skipped quietly, while an object without a renderer is given one. The
// renderer's colour is reset to white so that it does not tint the colours built into the mesh.
void SetMesh(Scene& scene, const std::string& name, Engine::MeshPtr mesh) {
  GameObject* object = scene.Find(name);
  if (!object) return;
  auto* renderer = object->GetComponent<Engine::MeshRenderer>();
  if (!renderer) renderer = object->AddComponent<Engine::MeshRenderer>();
  renderer->mesh = std::move(mesh);
  renderer->color = Color::White();
}

// Wood trim standing along the table's sides and its near edge: outside the play surface, so an
// item on the table never meets it.
Engine::MeshPtr RimMesh() {
  MeshBuilder b;
  b.color = Color::Hex(DarkWood);
  const float depth = L::TableFarZ - L::FloorNearZ + RimWidth;
  const float height = L::Thickness + RimRise + 0.1f;
  // The table's surface is at y = 0. This centre puts the trim's top at RimRise and its bottom 0.1
  // below the underside of the table, so the slab's edge is covered completely.
  const float y = RimRise - height * 0.5f;
  const float midZ = (L::FloorNearZ - RimWidth + L::TableFarZ) * 0.5f;
  for (float side : {-1.0f, 1.0f})
    b.RoundedBox(Vector3(RimWidth, height, depth), 0.05f, 2,
                 At(Vector3(side * (L::HalfWidth + RimWidth * 0.5f), y, midZ)));
  b.RoundedBox(Vector3(L::HalfWidth * 2.0f + RimWidth * 2.0f, height, RimWidth), 0.05f, 2,
               At(Vector3(0.0f, y, L::FloorNearZ - RimWidth * 0.5f)));
  // A darker band under the top's edge at the far end, where items drop off towards the dinosaur.
  b.color = Color::Hex(0x5E3A1E);
  b.Box(Vector3(L::HalfWidth * 2.0f, L::Thickness * 0.4f, 0.04f),
        At(Vector3(0.0f, -L::Thickness * 0.7f, L::TableFarZ + 0.02f)));
  return b.Share("TableRim");
}

Engine::MeshPtr LegsMesh() {
  MeshBuilder b;
  b.color = Color::Hex(DarkWood);
  const float top = -L::Thickness, height = top - L::GroundTopY;
  for (float x : {-L::HalfWidth + 0.3f, L::HalfWidth - 0.3f})
    for (float z : {L::FloorNearZ + 0.4f, L::TableFarZ - 0.4f})
      b.Box(Vector3(0.3f, height, 0.3f), At(Vector3(x, top - height * 0.5f, z)));
  // The apron under the top, between the legs.
  for (float x : {-L::HalfWidth + 0.3f, L::HalfWidth - 0.3f})
    b.Box(Vector3(0.12f, 0.35f, L::TableFarZ - L::FloorNearZ - 0.8f),
          At(Vector3(x, top - 0.175f, (L::FloorNearZ + L::TableFarZ) * 0.5f)));
  return b.Share("TableLegs");
}

// The kitchen wall: tiles with a skirting board, and a window with a sunny sky.
Engine::MeshPtr WallMesh() {
  MeshBuilder b;
  const float bottom = L::GroundTopY, top = 16.0f, width = 60.0f;
  b.color = Color::Hex(Wall);
  b.Box(Vector3(width, top - bottom, 0.2f), At(Vector3(0.0f, (top + bottom) * 0.5f, 0.0f)));
  b.color = Color::Hex(WallTile);
  const float tile = 1.1f;
  for (int row = 0; row < 5; ++row)
    for (int col = -12; col <= 12; ++col) {
      // Every other row shifts by half a tile (0.55), giving a brick pattern.
      const float x = static_cast<float>(col) * tile + (row % 2 ? tile * 0.5f : 0.0f);
      b.Box(Vector3(tile - 0.1f, tile - 0.1f, 0.05f),
            At(Vector3(x, bottom + 1.2f + static_cast<float>(row) * tile + tile * 0.5f, -0.12f)));
    }
  b.color = Color::Hex(Skirting);
  b.Box(Vector3(width, 1.0f, 0.3f), At(Vector3(0.0f, bottom + 0.5f, -0.1f)));
  // The window, up and to the right of the dinosaur.
  const Vector3 window(4.5f, 8.5f, -0.15f);
  b.color = Color::Hex(0xF4EBDD);
  b.Box(Vector3(5.4f, 4.4f, 0.1f), At(window));
  b.color = Color::Hex(0x9ED8F0);
  for (float dx : {-1.3f, 1.3f})
    for (float dy : {-1.0f, 1.0f}) b.Box(Vector3(2.4f, 1.8f, 0.1f), At(window + Vector3(dx, dy, -0.05f)));
  // The parts of the window step towards the player along negative z: frame, then panes, then sun.
  // Each has its front ahead of the one behind, or it would be hidden.
  b.color = Color::Hex(0xFFF6D8);
  b.Sphere(0.5f, 16, 8, At(window + Vector3(1.8f, 1.3f, -0.15f)));
  return b.Share("KitchenWall");
}

Engine::MeshPtr RoomFloorMesh() {
  MeshBuilder b;
  const float tile = 2.0f;
  for (int i = -10; i < 10; ++i)
    for (int j = -6; j < 10; ++j) {
      // With negative i + j the remainder can be -1, which still counts as true, so the
      // checkerboard carries on unbroken across zero.
      b.color = Color::Hex((i + j) % 2 ? RoomFloor : 0x6B5442);
      b.Box(Vector3(tile, 1.0f, tile),
            At(Vector3((static_cast<float>(i) + 0.5f) * tile, 0.0f, (static_cast<float>(j) + 0.5f) * tile)));
    }
  return b.Share("RoomFloor");
}

}  // namespace

Engine::MeshPtr PlankTopMesh(const Vector3& size, Color wood, const char* name) {
  MeshBuilder b;
  // The body of the top, just below the planks, shows dark in the gaps between them.
  b.color = Color::Hex(DarkWood);
  // Thinner by 0.02 and lowered by 0.01, the body keeps its underside at -size.y / 2 while its top
  // ends 0.02 below the planks' faces. The planks are 0.04 thick, so they reach into it and no gap
  // opens under them.
  b.Box(Vector3(size.x, size.y - 0.02f, size.z), At(Vector3(0.0f, -0.01f, 0.0f)));
  const int planks = 8;
  const float gap = 0.025f;
  const float width = size.x / static_cast<float>(planks);
  for (int i = 0; i < planks; ++i) {
    // Each plank a shade of its own, as boards cut from different trees are.
    const float shade = 1.0f + 0.07f * std::sin(static_cast<float>(i) * 2.3f + 0.5f);
    // The shade depends only on the plank's index and stays between 0.93 and 1.07. Tops of equal
    // width therefore get matching boards, which lets the planks of "Table" and "Floor" run on
    // across the line where they meet.
    b.color = Color(wood.r * shade, wood.g * shade, wood.b * shade);
    const float x = -size.x * 0.5f + width * (static_cast<float>(i) + 0.5f);
    b.Box(Vector3(width - gap, 0.04f, size.z), At(Vector3(x, size.y * 0.5f - 0.02f, 0.0f)));
  }
  return b.Share(name);
}

void DressTable(Scene& scene) {
  const float tableDepth = L::TableFarZ - L::TableNearZ;
  const float floorDepth = L::TableNearZ - L::FloorNearZ;
  SetMesh(scene, "Table",
          PlankTopMesh(Vector3(L::HalfWidth * 2.0f, L::Thickness, tableDepth), TableWood::Top, "TableTop"));
  SetMesh(scene, "Floor",
          PlankTopMesh(Vector3(L::HalfWidth * 2.0f, L::Thickness, floorDepth), TableWood::Top, "TableNearTop"));
  SetMesh(scene, "Ground", RoomFloorMesh());
  Decor(scene, "TableRim", Vector3(0.0f), RimMesh());
  Decor(scene, "TableLegs", Vector3(0.0f), LegsMesh());
  Decor(scene, "Backdrop", Vector3(0.0f, 0.0f, WallZ), WallMesh());
  if (GameObject* camera = scene.FindWithTag("MainCamera"))
    if (auto* c = camera->GetComponent<Engine::Camera>()) c->backgroundColor = Color::Hex(Wall);
}
