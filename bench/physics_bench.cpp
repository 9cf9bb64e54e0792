// One physics step of the game's world (a height-field terrain with 20 boxes
// resting on it) against a bare Bullet world holding the same shapes.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/bare_world.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

// Sets up the same hills and boxes twice, once through engine components and once with Bullet
// objects held in local variables, lets both run for 300 steps and then times further steps. The
// constants, Hills and BoxStart are shared, but the mass of 10, the box size and the settling
// count are set separately on each side, so a change to one has to be made in both for the figures
// to stay comparable.
constexpr int kGrid = 65;
// 65 samples enclose 64 cells, so the samples lie 1 apart.
constexpr float kSize = 64;
constexpr int kBoxes = 20;
constexpr float kStep = 0.02f;

// Rows follow z with x running fastest, the order in which Bullet reads its height array. Values
// stay within -0.5 and 0.5, the bounds given to the Bullet shape below.
std::vector<float> Hills() {
  std::vector<float> h(kGrid * kGrid);
  for (int z = 0; z < kGrid; ++z)
    for (int x = 0; x < kGrid; ++x) h[std::size_t(z * kGrid + x)] = 0.5f * std::sin(0.2f * float(x)) * std::cos(0.2f * float(z));
  return h;
}

// Four rows of five: i = 7 gives column 2 and row 1, so x = 0 and z = -5. The integer division
// picks the row.
engine::Vector3 BoxStart(int i) { return {-20 + 10 * float(i % 5), 3, -15 + 10 * float(i / 5)}; }

void GameWorldStep(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine e;
  auto* world = e.AddSystem(std::make_unique<engine::PhysicsWorld>());
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  // Shifted by half its size to centre the field on the origin, where Bullet's own height-field
  // shape is centred without a shift.
  ground->transform().SetPosition({-kSize / 2, 0, -kSize / 2});
  auto* terrain = ground->AddComponent<engine::TerrainCollider>();
  terrain->resolutionX = terrain->resolutionZ = kGrid;
  terrain->size = {kSize, 0, kSize};
  terrain->heights = Hills();
  for (int i = 0; i < kBoxes; ++i) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->transform().SetPosition(BoxStart(i));
    box->AddComponent<engine::BoxCollider>();
    box->AddComponent<engine::Rigidbody>()->SetMass(10);
  }
  for (int i = 0; i < 300; ++i) world->PhysicsStep(kStep);  // settle
  for (auto _ : state) world->PhysicsStep(kStep);
}
BENCHMARK(GameWorldStep);

// The same terrain and boxes straight in Bullet, with the game's world switches: what our layer adds is the difference.
void BareBulletStep(benchmark::State& state) {
  // The world keeps pointers to these four, so they are declared first and destroyed after it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  BareDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity({0, -9.81f, 0});
  world.getSolverInfo().m_numIterations = 6;

  // Bullet reads this array in place and makes no copy, so it must outlive the shape.
  std::vector<float> heights = Hills();
  // Bullet centres the shape midway between the lowest and highest bound; with -0.5 and 0.5 that
  // is 0, so the heights are not shifted.
  btHeightfieldTerrainShape terrain(kGrid, kGrid, heights.data(), 1.0f, -0.5f, 0.5f, 1, PHY_FLOAT, false);
  terrain.setLocalScaling({kSize / float(kGrid - 1), 1, kSize / float(kGrid - 1)});
  btCollisionObject ground;
  ground.setCollisionShape(&terrain);
  world.addCollisionObject(&ground);

  btBoxShape boxShape({0.5f, 0.5f, 0.5f});
  btCompoundShape compound;  // our bodies carry their colliders in a compound
  compound.addChildShape(btTransform::getIdentity(), &boxShape);
  btVector3 inertia;
  // A unit cube of mass 10 gets 10 / 12 * (1 + 1), about 1.67, on each axis.
  boxShape.calculateLocalInertia(10, inertia);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < kBoxes; ++i) {
    btRigidBody::btRigidBodyConstructionInfo info(10, nullptr, &compound, inertia);
    const engine::Vector3 p = BoxStart(i);
    info.m_startWorldTransform.setOrigin({p.x, p.y, p.z});
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
  }
  // With 0 substeps Bullet advances by exactly the time passed, one step per call, with no
  // leftover time carried over.
  for (int i = 0; i < 300; ++i) world.stepSimulation(kStep, 0, kStep);
  for (auto _ : state) world.stepSimulation(kStep, 0, kStep);
  // The bodies are destroyed before the world, which would otherwise still hold pointers to them.
  for (auto& b : bodies) world.removeRigidBody(b.get());
  world.removeCollisionObject(&ground);
}
BENCHMARK(BareBulletStep);

}  // namespace

BENCHMARK_MAIN();
