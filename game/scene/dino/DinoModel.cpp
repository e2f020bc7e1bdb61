#include "game/scene/dino/DinoModel.hpp"

#include <string>

#include "engine/core/Scene.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/scene/dino/DinoRig.hpp"

namespace {
using Engine::Color;
using Engine::Matrix4;
using Engine::MeshBuilder;
using Engine::Vector3;
using Joint = DinoRig::Joint;

// Proportions, in the model's units (about 1 m): the body is an ellipsoid of these radii.
constexpr Vector3 BodyRadii{1.05f, 1.25f, 0.95f};
constexpr Vector3 BodyAt{0.0f, 1.0f, 0.4f};     // in the model
constexpr Vector3 HeadAt{0.0f, 1.45f, -0.35f};  // in the body
constexpr Vector3 JawAt{0.0f, -0.28f, -0.35f};  // the hinge, in the head
constexpr Vector3 EyeAt{0.33f, 0.38f, -0.68f};  // the right eye, in the head (the left one mirrored)
constexpr Vector3 ArmAt{0.8f, 0.15f, -0.55f};   // the right shoulder, in the body
constexpr Vector3 TailAt{0.0f, -0.55f, 0.8f};   // the tail's root, in the body
constexpr int Smooth = 24;

Matrix4 At(const Vector3& p) { return glm::translate(Matrix4(1.0f), p); }
Matrix4 TurnX(float degrees) { return glm::rotate(Matrix4(1.0f), degrees * Engine::Math::Deg2Rad, Vector3(1, 0, 0)); }
Matrix4 TurnZ(float degrees) { return glm::rotate(Matrix4(1.0f), degrees * Engine::Math::Deg2Rad, Vector3(0, 0, 1)); }
Matrix4 Scaled(const Vector3& s) { return glm::scale(Matrix4(1.0f), s); }

// A point of the body's surface seen from its centre: azimuth 0 faces the player, elevation 90 is the top.
Vector3 BodySurface(float azimuthDeg, float elevationDeg) {
  const float az = azimuthDeg * Engine::Math::Deg2Rad, el = elevationDeg * Engine::Math::Deg2Rad;
  const Vector3 d(std::cos(el) * std::sin(az), std::sin(el), -std::cos(el) * std::cos(az));
  return d * BodyRadii;
}

Engine::MeshPtr Body(const DinoSkin& skin) {
  MeshBuilder b;
  b.color = skin.body;
  b.Sphere(1.0f, Smooth, Smooth / 2, Scaled(BodyRadii));
  for (float side : {-1.0f, 1.0f}) {  // legs and feet
    b.RoundedBox(Vector3(0.55f, 0.65f, 0.65f), 0.2f, 4, At(Vector3(0.5f * side, -1.05f, -0.1f)));
    b.color = skin.spikes;
    for (float toe : {-0.15f, 0.0f, 0.15f}) b.Sphere(0.07f, 8, 4, At(Vector3(0.5f * side + toe, -1.3f, -0.45f)));
    b.color = skin.body;
  }
  b.color = skin.belly;
  b.Sphere(1.0f, Smooth, Smooth / 2, At(Vector3(0.0f, -0.1f, -0.5f)) * Scaled(Vector3(0.78f, 0.98f, 0.5f)));
  // Spikes (or plates) down the back, each standing along the surface's normal.
  b.color = skin.plates ? skin.accent : skin.spikes;
  for (float a : {15.0f, 45.0f, 75.0f, 105.0f, 135.0f}) {
    const float r = a * Engine::Math::Deg2Rad;
    const Vector3 p(0.0f, BodyRadii.y * std::cos(r), BodyRadii.z * std::sin(r));
    const Vector3 n = glm::normalize(Vector3(0.0f, std::cos(r) / BodyRadii.y, std::sin(r) / BodyRadii.z));
    const float tilt = std::atan2(n.z, n.y) * Engine::Math::Rad2Deg;
    if (skin.plates) {
      const float tall = 0.45f + 0.25f * std::sin(r);  // tallest over the middle of the back
      b.RoundedBox(Vector3(0.09f, tall, 0.42f), 0.04f, 2,
                   At(p * 0.98f) * TurnX(tilt) * At(Vector3(0.0f, tall * 0.4f, 0.0f)));
    } else {
      b.Cone(0.17f, 0.4f, 10, At(p * 0.96f) * TurnX(tilt));
    }
  }
  if (skin.spots) {
    b.color = skin.accent;
    const float spots[][2] = {{60, 20}, {-65, 30}, {100, -15}, {-100, 0}, {140, 35}, {-140, 10}, {175, 50}, {120, 60}};
    for (const auto& s : spots) b.Sphere(0.16f, 10, 6, At(BodySurface(s[0], s[1]) * 0.97f));
  }
  if (skin.stripes) {
    b.color = skin.accent;
    // Bands round the body, half sunk into it (the belly covers their front).
    for (float h : {-0.6f, -0.25f, 0.1f, 0.45f}) {
      const float s = 0.97f * std::sqrt(1.0f - (h / BodyRadii.y) * (h / BodyRadii.y));
      b.Torus(1.0f, 0.06f, 32, 6, At(Vector3(0.0f, h, 0.0f)) * Scaled(Vector3(BodyRadii.x * s, 1.0f, BodyRadii.z * s)));
    }
  }
  return b.Share(skin.id + "/Body");
}

Engine::MeshPtr Head(const DinoSkin& skin) {
  MeshBuilder b;
  b.color = skin.body;
  b.RoundedBox(Vector3(1.3f, 0.9f, 1.0f), 0.35f, 5, At(Vector3(0.0f, 0.15f, -0.2f)));      // skull
  b.RoundedBox(Vector3(1.1f, 0.45f, 0.75f), 0.18f, 4, At(Vector3(0.0f, -0.05f, -0.95f)));  // snout
  b.color = Color::Hex(0x7A1F2B);  // the mouth's roof, seen when the jaw opens
  b.Box(Vector3(0.9f, 0.04f, 0.7f), At(Vector3(0.0f, -0.27f, -0.95f)));
  b.color = Color::Hex(0x3A2A22);
  for (float side : {-1.0f, 1.0f}) b.Sphere(0.05f, 8, 4, At(Vector3(0.2f * side, 0.1f, -1.32f)));
  b.color = Color::White();
  for (float x : {-0.38f, -0.13f, 0.13f, 0.38f}) b.Cone(0.06f, 0.12f, 8, At(Vector3(x, -0.26f, -1.2f)) * TurnX(180.0f));
  b.color = skin.spikes;
  b.Cone(0.13f, 0.28f, 10, At(Vector3(0.0f, 0.55f, 0.05f)) * TurnX(25.0f));
  b.Cone(0.11f, 0.24f, 10, At(Vector3(0.0f, 0.4f, 0.3f)) * TurnX(60.0f));
  if (skin.crest) {
    b.color = skin.accent;
    // A fan of tall spikes across the top of the head, and a row of them down its back.
    const float fan[][3] = {{-0.24f, 0.45f, 28.0f}, {0.0f, 0.72f, 0.0f}, {0.24f, 0.45f, -28.0f}};
    for (const auto& c : fan) b.Cone(0.12f, c[1], 10, At(Vector3(c[0], 0.55f, -0.25f)) * TurnZ(c[2]));
    for (float z : {0.05f, 0.35f}) b.Cone(0.11f, 0.5f, 10, At(Vector3(0.0f, 0.55f, z)) * TurnX(20.0f + 60.0f * z));
  }
  if (skin.horns) {
    b.color = skin.accent;
    // Two long brow horns reaching forwards over the eyes, and a short one on the nose.
    for (float side : {-1.0f, 1.0f}) b.Cone(0.1f, 0.55f, 12, At(Vector3(0.3f * side, 0.55f, -0.45f)) * TurnX(-50.0f));
    b.Cone(0.09f, 0.3f, 12, At(Vector3(0.0f, 0.18f, -1.15f)) * TurnX(-25.0f));
  }
  if (skin.frill) {
    b.color = skin.spikes;
    // A shield behind the skull, tipped back, with a rim of knobs.
    const Matrix4 shield = At(Vector3(0.0f, 0.45f, 0.35f)) * TurnX(70.0f);
    b.Cylinder(0.85f, 0.08f, Smooth, shield);
    b.color = skin.accent;
    for (int k = 0; k < 7; ++k) {
      const float a = (-90.0f + 30.0f * static_cast<float>(k)) * Engine::Math::Deg2Rad;
      b.Sphere(0.09f, 8, 4, shield * At(Vector3(0.85f * std::sin(a), 0.0f, -0.85f * std::cos(a))));
    }
  }
  if (skin.hat) {
    const Matrix4 hat = At(Vector3(0.25f, 0.58f, -0.15f)) * TurnZ(-12.0f);
    b.color = skin.accent;
    b.Cone(0.3f, 0.7f, Smooth, hat);
    b.color = Color::White();
    b.Torus(0.3f, 0.05f, Smooth, 6, hat * At(Vector3(0.0f, 0.03f, 0.0f)));
    b.Sphere(0.1f, 10, 6, hat * At(Vector3(0.0f, 0.72f, 0.0f)));
  }
  return b.Share(skin.id + "/Head");
}

Engine::MeshPtr Jaw(const DinoSkin& skin) {
  MeshBuilder b;
  b.color = skin.belly;
  b.RoundedBox(Vector3(1.0f, 0.22f, 0.95f), 0.1f, 4, At(Vector3(0.0f, -0.06f, -0.5f)));
  b.color = Color::Hex(0xE86A7E);  // the tongue
  b.RoundedBox(Vector3(0.6f, 0.06f, 0.6f), 0.03f, 2, At(Vector3(0.0f, 0.06f, -0.5f)));
  b.color = Color::White();
  for (float x : {-0.3f, 0.3f}) b.Cone(0.05f, 0.1f, 8, At(Vector3(x, 0.04f, -0.9f)));
  return b.Share(skin.id + "/Jaw");
}

Engine::MeshPtr Eye(const DinoSkin& skin) {
  MeshBuilder b;
  b.color = Color::White();
  b.Sphere(0.19f, 16, 8);
  b.color = Color::Hex(0x1B1B1B);
  b.Sphere(0.1f, 12, 6, At(Vector3(0.0f, 0.02f, -0.13f)));
  b.color = Color::White();
  b.Sphere(0.035f, 6, 4, At(Vector3(0.04f, 0.07f, -0.21f)));
  return b.Share(skin.id + "/Eye");
}

Engine::MeshPtr Arm(const DinoSkin& skin) {
  MeshBuilder b;
  b.color = skin.body;
  b.RoundedBox(Vector3(0.26f, 0.62f, 0.26f), 0.12f, 4, At(Vector3(0.0f, -0.28f, 0.0f)));
  b.color = skin.spikes;
  for (float x : {-0.07f, 0.07f}) b.Cone(0.05f, 0.12f, 8, At(Vector3(x, -0.58f, -0.06f)) * TurnX(160.0f));
  return b.Share(skin.id + "/Arm");
}

Engine::MeshPtr Tail(const DinoSkin& skin) {
  MeshBuilder b;
  const Matrix4 along = TurnX(100.0f);  // the cone's axis (y) points back and a little down
  b.color = skin.body;
  b.Cone(0.5f, 1.9f, Smooth, along);
  b.color = skin.spikes;
  for (float d : {0.5f, 0.95f, 1.35f}) {
    const float r = 0.5f * (1.0f - d / 1.9f);
    b.Cone(0.1f, 0.22f, 8, along * At(Vector3(0.0f, d, -r * 0.9f)) * TurnX(-80.0f));
  }
  if (skin.stripes || skin.spots) {
    b.color = skin.accent;
    for (float d : {0.6f, 1.2f}) {
      const float r = 0.5f * (1.0f - d / 1.9f);
      b.Torus(r, 0.04f, 20, 6, along * At(Vector3(0.0f, d, 0.0f)));
    }
  }
  return b.Share(skin.id + "/Tail");
}

Engine::GameObject& Part(Engine::GameObject& parent, const char* name, const Vector3& at, const Engine::MeshPtr& mesh,
                         bool shadow = false) {
  Engine::GameObject& part = parent.scene().CreateObject(name, &parent.transform());
  part.transform().SetLocalPosition(at);
  if (mesh) {
    auto* renderer = part.AddComponent<Engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->castShadow = shadow;
  }
  return part;
}
}  // namespace

std::shared_ptr<const DinoMeshes> BuildDinoMeshes(const DinoSkin& skin) {
  auto meshes = std::make_shared<DinoMeshes>();
  meshes->body = Body(skin);
  meshes->head = Head(skin);
  meshes->jaw = Jaw(skin);
  meshes->eye = Eye(skin);
  meshes->arm = Arm(skin);
  meshes->tail = Tail(skin);
  return meshes;
}

void BuildDinoModel(Engine::GameObject& root, const DinoMeshes& meshes) {
  Engine::GameObject& model = Part(root, "Model", Vector3(0.0f), nullptr);
  Engine::GameObject& body = Part(model, "Body", BodyAt, meshes.body, true);
  Engine::GameObject& head = Part(body, "Head", HeadAt, meshes.head);
  Engine::GameObject& jaw = Part(head, "Jaw", JawAt, meshes.jaw);
  Engine::GameObject& eyeL = Part(head, "EyeL", EyeAt * Vector3(-1, 1, 1), meshes.eye);
  Engine::GameObject& eyeR = Part(head, "EyeR", EyeAt, meshes.eye);
  Engine::GameObject& armL = Part(body, "ArmL", ArmAt * Vector3(-1, 1, 1), meshes.arm);
  Engine::GameObject& armR = Part(body, "ArmR", ArmAt, meshes.arm);
  Engine::GameObject& tail = Part(body, "Tail", TailAt, meshes.tail);
  // The forearms reach forwards at rest.
  armL.transform().localRotation = Engine::Math::Euler(30.0f, 0.0f, -10.0f);
  armR.transform().localRotation = Engine::Math::Euler(30.0f, 0.0f, 10.0f);

  auto* rig = root.GetComponent<DinoRig>();
  if (!rig) rig = root.AddComponent<DinoRig>();
  rig->Bind(Joint::Model, model.transform());
  rig->Bind(Joint::Body, body.transform());
  rig->Bind(Joint::Head, head.transform());
  rig->Bind(Joint::Jaw, jaw.transform());
  rig->Bind(Joint::EyeL, eyeL.transform());
  rig->Bind(Joint::EyeR, eyeR.transform());
  rig->Bind(Joint::ArmL, armL.transform());
  rig->Bind(Joint::ArmR, armR.transform());
  rig->Bind(Joint::Tail, tail.transform());
}
