#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/ConvexHullCollider.hpp"
#include "engine/physics/CylinderCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace Engine::Testing {

// Remembers every contact and trigger enter its object hears.
struct ContactLog : Component {
  std::vector<Collision> collisions;
  std::vector<Component*> triggers;
  std::vector<bool> aliveWhenHeard;
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    aliveWhenHeard.push_back(gameObject().IsAlive());
  }
  void OnTriggerEnter(Component& other) override { triggers.push_back(&other); }
};

struct PhysicsFixture : ::testing::Test {
  Scene scene;
  PhysicsWorld& world = scene.AddSystem<PhysicsWorld>();
  TestClock clock{0.02f};  // one physics step per frame

  void Steps(int n) { clock.Frames(scene, n); }

  // A static slab whose top face is at y = 0.
  GameObject& Floor(const char* name = "floor") {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetLocalPosition(Vector3(0, -0.5f, 0));
    go.AddComponent<BoxCollider>()->size = Vector3(40, 1, 40);
    return go;
  }
  GameObject& Ball(const Vector3& at, float radius = 0.5f, float mass = 1.0f, const char* name = "ball") {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetLocalPosition(at);
    go.AddComponent<SphereCollider>()->radius = radius;
    go.AddComponent<Rigidbody>()->mass = mass;
    return go;
  }
  GameObject& Box(const Vector3& at, const Vector3& size, bool withBody, const char* name = "box") {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetLocalPosition(at);
    go.AddComponent<BoxCollider>()->size = size;
    if (withBody) go.AddComponent<Rigidbody>();
    return go;
  }
};

}  // namespace Engine::Testing
