#include "game/scene/look/FoodMeshes.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/render/MeshBuilder.hpp"
#include "game/scene/ItemTemplates.hpp"

using Engine::Color;
using Engine::Matrix4;
using Engine::MeshBuilder;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float Pi = Engine::Math::Pi;

// The colour covering most of each food's top, by kind (the builders use the same values).
constexpr unsigned CookieDough = 0xD9A25B, MuffinTop = 0x7A4A26, Frosting = 0xF7A1C4, Glaze = 0xF0609E,
                   Syrup = 0xA6521B, WaffleRib = 0xE3AE55, Blueberry = 0x5B3FA8, ChocolateTop = 0x3D1F12,
                   Lattice = 0xE8B06A;
constexpr std::array<unsigned, ItemTypeCount> TopColours{CookieDough, MuffinTop, Frosting,     Glaze,  Syrup,
                                                         WaffleRib,   Blueberry, ChocolateTop, Lattice};
constexpr float GoldenAngle = 2.39996323f;

Matrix4 At(float x, float y, float z) { return glm::translate(Matrix4(1.0f), Vector3(x, y, z)); }
Matrix4 At(float x, float y, float z, const Vector3& scale) { return glm::scale(At(x, y, z), scale); }
Matrix4 Turned(const Matrix4& m, float degreesAroundY) {
  return glm::rotate(m, glm::radians(degreesAroundY), Vector3(0, 1, 0));
}

// Points spread evenly over a disc of radius `spread` (a sunflower spiral), so toppings never bunch.
Vector2 Spread(int i, int count, float spread) {
  const float d = spread * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
  const float a = static_cast<float>(i) * GoldenAngle;
  return {d * std::cos(a), d * std::sin(a)};
}

// Vertical pleats around a paper cup from radius r0 at y0 to r1 at y1.
void Pleats(MeshBuilder& b, float r0, float r1, float y0, float y1, int count) {
  const float height = y1 - y0;
  const float slant = std::atan2(r1 - r0, height);
  for (int i = 0; i < count; ++i) {
    const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(count);
    const float r = (r0 + r1) * 0.5f;
    Matrix4 m = At(r * std::cos(a), y0 + height * 0.5f, r * std::sin(a));
    m = glm::rotate(m, -a, Vector3(0, 1, 0));
    m = glm::rotate(m, -slant, Vector3(0, 0, 1));
    b.Box(Vector3(0.02f, height, (r0 + r1) * Pi / static_cast<float>(count) * 0.45f), m);
  }
}

Engine::MeshPtr Cookie(float r, float h) {
  MeshBuilder b;
  b.color = Color::Hex(CookieDough);
  // The top domes gently; chips sit on it.
  auto top = [&](float d) { return h * (0.74f + 0.26f * (1.0f - (d / r) * (d / r))); };
  b.Lathe({{0.0f, 0.0f},
           {r * 0.95f, 0.0f},
           {r, h * 0.25f},
           {r, h * 0.55f},
           {r * 0.95f, top(r * 0.95f)},
           {r * 0.7f, top(r * 0.7f)},
           {r * 0.35f, top(r * 0.35f)},
           {0.0f, h}},
          32);
  b.color = Color::Hex(0x3B2314);
  const int chips = 9;
  for (int i = 0; i < chips; ++i) {
    const Vector2 p = Spread(i, chips, r * 0.78f);
    b.Sphere(r * 0.11f, 8, 5, At(p.x, top(glm::length(p)) - r * 0.02f, p.y, Vector3(1.0f, 0.75f, 1.0f)));
  }
  return b.Share("Cookie");
}

Engine::MeshPtr Muffin(float r, float h) {
  MeshBuilder b;
  const float cupTop = h * 0.55f;
  b.color = Color::Hex(0xF2E4C4);
  b.Lathe({{0.0f, 0.0f}, {r * 0.74f, 0.0f}, {r * 0.86f, cupTop}, {0.0f, cupTop}}, 32, false);
  b.color = Color::Hex(0xD8C29A);
  Pleats(b, r * 0.75f, r * 0.87f, 0.0f, cupTop, 18);
  // The top swells over the cup's edge like a mushroom cap.
  b.color = Color::Hex(MuffinTop);
  b.Lathe({{r * 0.82f, cupTop - h * 0.05f},
           {r, cupTop + h * 0.15f},
           {r * 0.95f, cupTop + h * 0.5f},
           {r * 0.7f, h * 1.35f},
           {r * 0.35f, h * 1.6f},
           {0.0f, h * 1.65f}},
          32);
  b.color = Color::Hex(0xFFF3D6);
  const int chunks = 7;
  for (int i = 0; i < chunks; ++i) {
    const Vector2 p = Spread(i, chunks, r * 0.7f);
    const float d = glm::length(p) / r;
    const float y = h * (1.65f - 0.95f * d * d);
    b.Box(Vector3(r * 0.13f, r * 0.09f, r * 0.13f), Turned(At(p.x, y, p.y), 37.0f * static_cast<float>(i)));
  }
  return b.Share("Muffin");
}

Engine::MeshPtr CupCake(float r, float h) {
  MeshBuilder b;
  const float cupTop = h * 0.55f;
  b.color = Color::Hex(0x35A99B);
  b.Lathe({{0.0f, 0.0f}, {r * 0.74f, 0.0f}, {r * 0.93f, cupTop}, {0.0f, cupTop}}, 32, false);
  b.color = Color::Hex(0x2A8C80);
  Pleats(b, r * 0.75f, r * 0.94f, 0.0f, cupTop, 18);
  // A swirl of frosting piled on the cup: rings that narrow as they rise, and a cherry on top.
  b.color = Color::Hex(Frosting);
  const Vector3 squash(1.0f, 0.75f, 1.0f);
  const float ring = r * 0.18f;
  float y = cupTop + ring * 0.5f;
  b.Sphere(r * 0.72f, 24, 10, At(0.0f, cupTop, 0.0f, Vector3(1.0f, 0.3f, 1.0f)));
  b.Torus(r * 0.76f, ring, 32, 12, At(0.0f, y, 0.0f, squash));
  y += ring * 1.3f;
  b.Torus(r * 0.5f, ring * 0.9f, 28, 12, At(0.0f, y, 0.0f, squash));
  y += ring * 1.15f;
  b.Torus(r * 0.26f, ring * 0.8f, 24, 10, At(0.0f, y, 0.0f, squash));
  b.Sphere(r * 0.2f, 14, 8, At(0.0f, y + ring * 0.3f, 0.0f, squash));
  b.color = Color::Hex(0xD7263D);
  b.Sphere(r * 0.15f, 14, 8, At(0.0f, y + ring * 1.1f, 0.0f));
  return b.Share("CupCake");
}

Engine::MeshPtr Donut(float r, float h) {
  MeshBuilder b;
  const float minor = r * 0.38f, major = r - minor;
  const float squash = h / (2.0f * minor);
  b.color = Color::Hex(0xDB9A55);
  b.Torus(major, minor, 36, 16, At(0.0f, h * 0.5f, 0.0f, Vector3(1.0f, squash, 1.0f)));
  // The glaze hugs the top half and shows the dough below it.
  b.color = Color::Hex(Glaze);
  b.Torus(major, minor * 1.06f, 36, 16,
          At(0.0f, h * 0.5f + minor * squash * 0.18f, 0.0f, Vector3(1.0f, squash * 0.92f, 1.0f)));
  const std::array<unsigned, 5> sprinkleColours{0xFFFFFF, 0xFFD23F, 0x3BCEAC, 0x5E60CE, 0xFF8C42};
  const int sprinkles = 26;
  for (int i = 0; i < sprinkles; ++i) {
    const float a = static_cast<float>(i) * GoldenAngle;
    const float d = major + minor * 0.55f * std::sin(static_cast<float>(i) * 1.7f);
    const float y = h * 0.5f + minor * squash * 1.08f *
                                   std::sqrt(std::max(0.0f, 1.0f - std::pow((d - major) / (minor * 1.06f), 2.0f)));
    b.color = Color::Hex(sprinkleColours[static_cast<std::size_t>(i) % sprinkleColours.size()]);
    b.Box(Vector3(r * 0.13f, r * 0.035f, r * 0.035f),
          Turned(At(d * std::cos(a), y, d * std::sin(a)), 57.0f * static_cast<float>(i)));
  }
  return b.Share("Donut");
}

Engine::MeshPtr Pancake(float r, float h) {
  MeshBuilder b;
  const int layers = 3;
  const float layer = h * 0.28f;
  for (int i = 0; i < layers; ++i) {
    const float y0 = layer * static_cast<float>(i);
    const float rr = r * (0.97f - 0.03f * static_cast<float>(i % 2));
    b.color = Color::Hex(i % 2 ? 0xE9BC62 : 0xDDA74C);
    b.Lathe({{0.0f, y0},
             {rr * 0.9f, y0},
             {rr, y0 + layer * 0.35f},
             {rr, y0 + layer * 0.65f},
             {rr * 0.9f, y0 + layer},
             {0.0f, y0 + layer}},
            32);
  }
  const float top = layer * layers;
  // Syrup over the top, dripping down the side.
  b.color = Color::Hex(Syrup);
  b.Cylinder(r * 0.85f, h * 0.05f, 32, At(0.0f, top + h * 0.01f, 0.0f));
  for (int i = 0; i < 5; ++i) {
    const float a = 1.1f * static_cast<float>(i) + 0.4f;
    b.Sphere(r * 0.09f, 8, 6,
             At(r * 0.9f * std::cos(a), top - h * 0.12f, r * 0.9f * std::sin(a), Vector3(0.8f, 1.8f, 0.8f)));
  }
  b.color = Color::Hex(0xFFE57A);
  // The butter melts a little off the middle, so the syrup shows all round it.
  b.RoundedBox(Vector3(r * 0.3f, h * 0.16f, r * 0.3f), r * 0.03f, 2,
               Turned(At(-r * 0.3f, top + h * 0.1f, r * 0.28f), 20.0f));
  return b.Share("Pancake");
}

Engine::MeshPtr Waffle(float r, float h) {
  MeshBuilder b;
  // A square one, its corners at the collider's edge: the outline alone tells it from the round kinds.
  const float side = r * 1.42f;
  const float base = h * 0.5f, rib = h * 0.32f;
  b.color = Color::Hex(0xB9782A);
  b.RoundedBox(Vector3(side, base, side), r * 0.06f, 3, At(0.0f, base * 0.5f, 0.0f));
  b.color = Color::Hex(WaffleRib);
  const int cells = 4;
  const float width = side * 0.075f;
  for (int i = 0; i <= cells; ++i) {
    const float o = -side * 0.5f + width * 0.5f + (side - width) * static_cast<float>(i) / static_cast<float>(cells);
    b.Box(Vector3(side, rib, width), At(0.0f, base + rib * 0.5f - h * 0.02f, o));
    b.Box(Vector3(width, rib, side), At(o, base + rib * 0.5f - h * 0.02f, 0.0f));
  }
  return b.Share("Waffle");
}

// The outline of a slice: a sector whose tip lies just inside one side of the collider and whose
// crust arc reaches to the other, so the slice covers most of its round footprint.
std::vector<Vector2> SliceOutline(float r) {
  std::vector<Vector2> outline{{0.0f, -0.92f * r}};
  const float reach = 1.68f * r, half = glm::radians(32.0f);
  const int steps = 10;
  for (int i = 0; i <= steps; ++i) {
    const float a = -half + 2.0f * half * static_cast<float>(i) / static_cast<float>(steps);
    outline.push_back({reach * std::sin(a), -0.92f * r + reach * std::cos(a)});
  }
  return outline;
}

Engine::MeshPtr Cheesecake(float r, float h) {
  MeshBuilder b;
  const std::vector<Vector2> outline = SliceOutline(r);
  const float crust = h * 0.2f, cream = h * 0.55f, jam = h * 0.1f;
  b.color = Color::Hex(0xB5763C);
  b.Extrude(outline, crust);
  b.color = Color::Hex(0xFFF1D2);
  b.Extrude(outline, cream, At(0.0f, crust, 0.0f));
  b.color = Color::Hex(Blueberry);
  b.Extrude(outline, jam, At(0.0f, crust + cream, 0.0f));
  b.color = Color::Hex(0x2E2470);
  const float top = crust + cream + jam;
  const std::array<Vector2, 7> berries{
      {{0.0f, 0.1f}, {-0.25f, 0.45f}, {0.25f, 0.4f}, {0.0f, 0.62f}, {-0.12f, -0.2f}, {0.14f, 0.05f}, {0.0f, -0.5f}}};
  for (const Vector2& p : berries) b.Sphere(r * 0.11f, 10, 6, At(p.x * r, top + r * 0.05f, p.y * r));
  return b.Share("BlueberryCheesecake");
}

Engine::MeshPtr LayerCake(float r, float h) {
  MeshBuilder b;
  const std::vector<Vector2> outline = SliceOutline(r);
  const float sponge = h * 0.24f, cream = h * 0.08f;
  float y = 0.0f;
  for (int i = 0; i < 3; ++i) {
    b.color = Color::Hex(0x5E3220);
    b.Extrude(outline, sponge, At(0.0f, y, 0.0f));
    y += sponge;
    b.color = Color::Hex(i == 2 ? ChocolateTop : 0xFFF4E6);
    b.Extrude(outline, cream, At(0.0f, y, 0.0f));
    y += cream;
  }
  // Whipped cream and a cherry at the crust end.
  b.color = Color::Hex(0xFFF4E6);
  b.Sphere(r * 0.18f, 14, 8, At(0.0f, y + r * 0.08f, r * 0.45f, Vector3(1.0f, 0.7f, 1.0f)));
  b.color = Color::Hex(0xD7263D);
  b.Sphere(r * 0.12f, 12, 8, At(0.0f, y + r * 0.25f, r * 0.45f));
  return b.Share("PieceOfCake");
}

Engine::MeshPtr Pie(float r, float h) {
  MeshBuilder b;
  const float body = h * 0.55f;
  b.color = Color::Hex(0xC98442);
  b.Lathe({{0.0f, 0.0f}, {r * 0.82f, 0.0f}, {r * 0.96f, body}, {0.0f, body}}, 40, false);
  b.color = Color::Hex(0xB3202F);
  b.Cylinder(r * 0.86f, h * 0.06f, 40, At(0.0f, body + h * 0.02f, 0.0f));
  // Lattice strips over the filling, and the crimped rim around it.
  b.color = Color::Hex(Lattice);
  const int strips = 5;
  const float reach = r * 0.86f;
  for (int i = 0; i < strips; ++i) {
    const float o = reach * (-0.72f + 1.44f * static_cast<float>(i) / static_cast<float>(strips - 1));
    const float length = 2.0f * std::sqrt(reach * reach - o * o);
    b.Box(Vector3(length, h * 0.05f, r * 0.12f), At(0.0f, body + h * 0.08f, o));
    b.Box(Vector3(r * 0.12f, h * 0.05f, length), At(o, body + h * 0.11f, 0.0f));
  }
  b.color = Color::Hex(0xDE9B52);
  b.Torus(r * 0.9f, r * 0.1f, 40, 10, At(0.0f, body + h * 0.05f, 0.0f, Vector3(1.0f, 0.8f, 1.0f)));
  return b.Share("Pie");
}

Engine::MeshPtr Build(ItemType kind) {
  const ItemShape shape = ItemShapeOf(kind);
  const float r = shape.radius, h = shape.height;
  switch (kind) {
    case ItemType::Cookie: return Cookie(r, h);
    case ItemType::Muffin: return Muffin(r, h);
    case ItemType::CupCake: return CupCake(r, h);
    case ItemType::Donut: return Donut(r, h);
    case ItemType::Pancake: return Pancake(r, h);
    case ItemType::Waffle: return Waffle(r, h);
    case ItemType::BlueberryCheesecake: return Cheesecake(r, h);
    case ItemType::PieceOfCake: return LayerCake(r, h);
    case ItemType::Pie: return Pie(r, h);
  }
  return Cookie(r, h);
}

}  // namespace

Engine::MeshPtr FoodMesh(ItemType kind) {
  static std::array<Engine::MeshPtr, ItemTypeCount> meshes;
  const auto index = static_cast<std::size_t>(kind);
  if (index >= meshes.size()) return Build(ItemType::Cookie);
  if (!meshes[index]) meshes[index] = Build(kind);
  return meshes[index];
}

Engine::Color FoodTopColour(ItemType kind) {
  const auto index = static_cast<std::size_t>(kind);
  return Color::Hex(index < TopColours.size() ? TopColours[index] : CookieDough);
}
