// Test fixture for the physics tests: a fresh engine with a PhysicsWorld per
// test, default physics settings, a quiet log, and helpers that build bodies.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigidbody.h"

namespace physicstest {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Writes every trigger and collision call it gets as "<call>", with the contact normals of collisions.
class ContactLog : public engine::Component {
 public:
  std::vector<std::string> calls;
  std::vector<Vector3> enterNormals;
  void OnCollisionEnter(const engine::Collision& c) override {
    calls.push_back("CollisionEnter");
    if (c.contactCount() > 0) enterNormals.push_back(c.GetContact(0).normal);
  }
  void OnCollisionStay(const engine::Collision&) override { Note("CollisionStay"); }
  void OnCollisionExit(const engine::Collision&) override { calls.push_back("CollisionExit"); }
  void OnTriggerEnter(engine::Collider&) override { calls.push_back("TriggerEnter"); }
  void OnTriggerStay(engine::Collider&) override { Note("TriggerStay"); }
  void OnTriggerExit(engine::Collider&) override { calls.push_back("TriggerExit"); }
  int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

 private:
  // Stays are noted once per run of them, so sequences read Enter, Stay, Exit.
  void Note(const std::string& call) {
    if (calls.empty() || calls.back() != call) calls.push_back(call);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Physics::ResetToDefaults();
    engine::RegisterPhysicsComponents();
    engine::Time::SetFixedDeltaTime(0.02f);
    engine_ = std::make_unique<engine::Engine>();
    world_ = engine_->AddSystem(std::make_unique<engine::PhysicsWorld>());
  }
  void TearDown() override {
    engine_.reset();
    engine::Physics::ResetToDefaults();
  }

  // Frames of exactly one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(0.02);
  }

  static GameObject* Make(const std::string& name, Vector3 position, engine::Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetPosition(position);
    return o;
  }
  static engine::BoxCollider* Box(GameObject* o, Vector3 size) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    return box;
  }
  static engine::SphereCollider* Sphere(GameObject* o, float radius) {
    auto* sphere = o->AddComponent<engine::SphereCollider>();
    sphere->radius = radius;
    return sphere;
  }
  static engine::Rigidbody* Body(GameObject* o, float mass = 1) {
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    return body;
  }
  // A static floor whose top is at y = 0.
  static GameObject* Floor(int layer = 0) {
    GameObject* floor = Make("Floor", {0, -0.5f, 0});
    floor->SetLayer(layer);
    Box(floor, {40, 1, 40});
    return floor;
  }

  std::unique_ptr<engine::Engine> engine_;
  engine::PhysicsWorld* world_ = nullptr;
};

}  // namespace physicstest
