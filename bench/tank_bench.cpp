// Twenty idle tanks on a hilly height field: one physics step, and one whole
// game step (physics plus every component) against a bare Bullet world holding
// the same bodies and joints (free axles as plain hinges, sprung arms as 6-DOF
// springs, as the game makes them), taken in turn.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/game_controller_cs.h"
#include "bench/bare_world.h"
#include "battle/id_control_cs.h"
#include "content/battle/battle_types.h"
#include "content/tank/tank_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/math/mathf.h"
#include "platform/physics/colliders.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_system.h"

namespace {

using engine::Vector3;

// Twenty tanks fill the grid of five columns and four rows laid out in TankScene.
constexpr int kTanks = 20;
// Samples along one side of the square field: 41 samples make 40 cells, each 200 / 40 = 5 units
// wide.
constexpr int kGrid = 41;
constexpr float kSize = 200;

float HillHeight(float x, float z) {
  return 2.0f * std::sin(x / 23) * std::cos(z / 19) + 1.2f * std::sin((x + z) / 13) + 2;
}

// The game's world: terrain, controller and twenty idle tanks, settled.
struct TankScene {
  // Owns the systems added below; physics stays valid only as long as this engine lives.
  std::unique_ptr<engine::Engine> engine;
  engine::PhysicsWorld* physics = nullptr;
  engine::TerrainCollider* terrain = nullptr;

  TankScene() {
    engine::Log::SetEcho(false);
    engine::Physics::ResetToDefaults();
    content::RegisterBattleTypes();
    engine = std::make_unique<engine::Engine>();
    physics = engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine->AddSystem(std::make_unique<engine::InputSystem>());
    engine->AddSystem(std::make_unique<engine::RenderSystem>());
    // With VELTRO_ROOT unset, content is looked up in ./content, so the benchmark must then be
    // started from the project's root folder.
    const char* root = std::getenv("VELTRO_ROOT");
    content::tank::RegisterBattleContent(*engine, std::string(root ? root : ".") + "/content");

    engine::GameObject* ground = engine::GameObject::Create("Terrain");
    // The terrain's position is its corner, not its middle. Moving it by half the size makes the
    // field span -100 to 100 on x and z, the same range the height samples use.
    ground->transform().SetPosition({-kSize / 2, 0, -kSize / 2});
    terrain = ground->AddComponent<engine::TerrainCollider>();
    terrain->resolutionX = terrain->resolutionZ = kGrid;
    terrain->size = {kSize, 0, kSize};
    // Row by row with x running fastest, the order Bullet's height field also reads, so BareWorld
    // can use a plain copy. Sample 0 lies at -100, sample 20 at 0 and sample 40 at 100.
    for (int z = 0; z < kGrid; ++z)
      for (int x = 0; x < kGrid; ++x)
        terrain->heights.push_back(HillHeight(-kSize / 2 + float(x) * kSize / (kGrid - 1), -kSize / 2 + float(z) * kSize / (kGrid - 1)));
    engine::GameObject::Create("Game_Controller")->AddComponent<battle::Game_Controller_CS>();

    engine::TemplateRef tank{engine->FindTemplate("Tank_A")};
    for (int i = 0; i < kTanks; ++i) {
      // Tanks stand 12 apart on x and 14 on z, centred on the origin. Tank 7 gets column 2 and row
      // 1, so x = 0 and z = -7.
      const float x = float(i % 5) * 12 - 24, z = float(i / 5) * 14 - 21;
      // The start height is measured from the ground under the tank's centre; the extra 1.3 is
      // lost as the tank drops onto its wheels in the settling loop.
      engine::GameObject* t = engine::Instantiate(tank, {x, terrain->SampleHeight(x, z) + 1.3f, z}, {});
      auto* id = t->GetComponent<battle::ID_Control_CS>();
      // Only the first tank is the player's, and the two sides alternate, ten tanks each.
      id->isPlayer = i == 0;
      id->relationship = i % 2;
    }
    // Uses up the drop and the first spring movement before anything is timed. Each frame is given
    // exactly one fixed step of time.
    for (int i = 0; i < 200; ++i) engine->Frame(engine::Time::fixedDeltaTime());
  }
};

// Built on the first call and shared by both benchmarks, so the second one goes on from the state
// the first left. Callers fetch it before their timed loop to keep the set-up out of the result.
TankScene& Scene() {
  static TankScene scene;
  return scene;
}

// The same bodies, shapes and joints in a plain Bullet world, built from the game's scene.
struct BareWorld {
  // Bullet's world keeps plain pointers to the configuration, dispatcher, broadphase and solver,
  // so these are declared before it and outlive it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  BareDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet does not own shapes, bodies or constraints; these vectors do. Each object has its own
  // allocation, so the pointers Bullet holds stay valid when a vector grows.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
  std::unique_ptr<btRigidBody> ground;
  // The height field shape reads this array in place instead of copying it, so it must not be
  // resized or freed while the shape is in use.
  std::vector<float> heights;
  int bodyCount = 0, jointCount = 0;

  static btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
  static btQuaternion Bt(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }

  // Takes a snapshot of the scene as it stands: ground first, then bodies, then the joints that
  // need them. Nothing is synchronised afterwards, and the two worlds move on independently.
  explicit BareWorld(TankScene& scene) {
    world.setGravity(Bt(engine::Physics::gravity()));
    world.getSolverInfo().m_numIterations = engine::Physics::defaultSolverIterations;
    const engine::TerrainCollider& t = *scene.terrain;
    heights = t.heights;
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    // The lowest and highest samples set the shape's vertical bounds, and up axis 1 is y.
    auto field = std::make_unique<btHeightfieldTerrainShape>(t.resolutionX, t.resolutionZ, heights.data(), 1.0f, *lo, *hi,
                                                             1, PHY_FLOAT, false);
    // Bullet places samples one unit apart, so x and z are stretched by the cell width, here 200 /
    // 40 = 5. Heights are already in world units and keep a scale of 1.
    field->setLocalScaling({t.size.x / float(t.resolutionX - 1), 1, t.size.z / float(t.resolutionZ - 1)});
    // Bullet centres a height field on the middle of its bounds, vertically too. The corner at
    // (-100, 0, -100) therefore moves to x = 0, z = 0 and up by the mean of the lowest and highest
    // sample; without that the ground would sit too low or too high.
    const Vector3 at = t.transform().position() + Vector3{t.size.x / 2, (*lo + *hi) / 2, t.size.z / 2};
    // Mass 0 makes the body static. The shape's address does not change when its owner moves into
    // shapes below.
    ground = std::make_unique<btRigidBody>(0, nullptr, field.get());
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
    world.addRigidBody(ground.get());
    shapes.push_back(std::move(field));

    std::vector<engine::Rigidbody*> source = engine::FindObjectsOfType<engine::Rigidbody>();
    std::vector<btRigidBody*> mirror;
    for (engine::Rigidbody* body : source) mirror.push_back(AddBody(*body));
    // source and mirror run in parallel, so an index found in one is valid in the other. A null or
    // unknown body gives null, which makes the loop below skip a hinge with no connected body.
    auto mirrorOf = [&](const engine::Rigidbody* b) -> btRigidBody* {
      for (std::size_t i = 0; i < source.size(); ++i)
        if (source[i] == b) return mirror[i];
      return nullptr;
    };
    for (engine::HingeJoint* hinge : engine::FindObjectsOfType<engine::HingeJoint>()) {
      btRigidBody* own = mirrorOf(hinge->gameObject().GetComponent<engine::Rigidbody>());
      btRigidBody* other = mirrorOf(hinge->connectedBody.get());
      if (own && other) AddHinge(*hinge, *own, *other);
    }
  }

  // Gathers a body's colliders into one compound shape at the body's current pose. The returned
  // pointer is borrowed; bodies keeps the ownership.
  btRigidBody* AddBody(engine::Rigidbody& body) {
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<engine::Collider*> colliders;
    body.gameObject().GetComponentsInChildren<engine::Collider>(colliders);
    const btTransform pose(Bt(body.rotation()), Bt(body.position()));
    for (engine::Collider* c : colliders) {
      // The search also reaches children that have a rigidbody of their own. Their colliders
      // belong to that body and would otherwise be counted twice, once here and once there.
      // Triggers are left out because they push nothing.
      if (c->attachedRigidbody() != &body || c->isTrigger()) continue;
      std::unique_ptr<btCollisionShape> shape;
      Vector3 center;
      if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
        // Bullet's box takes half extents: a side of 2 becomes 1.
        shape = std::make_unique<btBoxShape>(Bt(box->size * 0.5f));
        center = box->center;
      } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
        shape = std::make_unique<btSphereShape>(sphere->radius);
        center = sphere->center;
      } else {
        continue;
      }
      const engine::Transform& ct = c->transform();
      const btTransform world(Bt(ct.rotation()), Bt(ct.TransformPoint(center)));
      // Child shapes are placed relative to the body. With no rotation, a collider at x = 12 on a
      // body at x = 10 gets an offset of 2.
      compound->addChildShape(pose.inverse() * world, shape.get());
      shapes.push_back(std::move(shape));
    }
    btVector3 inertia(0, 0, 0);
    // Must come after the children are added, since the inertia is worked out from the compound's
    // bounds.
    compound->calculateLocalInertia(body.mass(), inertia);
    auto b = std::make_unique<btRigidBody>(body.mass(), nullptr, compound.get(), inertia);
    b->setWorldTransform(pose);
    // Bullet's damping runs from 0 to 1. Infinite angular drag becomes 1, which takes away all
    // spin in each step.
    b->setDamping(body.drag(), std::isinf(body.angularDrag()) ? 1 : body.angularDrag());
    const int layer = body.gameObject().layer();
    // A layer number becomes a single group bit, so layer 3 is group 8, and the mask carries over
    // the game's own layer rules.
    world.addRigidBody(b.get(), 1 << layer, engine::Physics::GetLayerCollisionMask(layer));
    shapes.push_back(std::move(compound));
    bodies.push_back(std::move(b));
    ++bodyCount;
    return bodies.back().get();
  }

  // Needs a rigidbody on the hinge's object and a connected body; the constructor checks both. One
  // world frame is converted into the space of each body, so the joint starts without any error to
  // correct.
  void AddHinge(const engine::HingeJoint& h, btRigidBody& own, btRigidBody& other) {
    const engine::Transform& t = h.transform();
    const Vector3 axis = t.TransformDirection(h.axis).normalized();
    const Vector3 anchor = t.TransformPoint(h.anchor);
    std::unique_ptr<btTypedConstraint> joint;
    if (!h.useSpring && !h.useLimits && !h.useMotor) {
      // A free axle is Bullet's plain hinge about Z of its frame, as in the game.
      const btTransform at(Bt(engine::Quaternion::FromToRotation(Vector3::forward(), axis)), Bt(anchor));
      joint = std::make_unique<btHingeConstraint>(other, own, other.getWorldTransform().inverse() * at,
                                                  own.getWorldTransform().inverse() * at);
    } else {
      // The 6-DOF constraint numbers its rotations 3, 4 and 5 for x, y and z, so the hinge axis is
      // laid along x and becomes index 3.
      const btTransform at(Bt(engine::Quaternion::FromToRotation(Vector3::right(), axis)), Bt(anchor));
      auto c = std::make_unique<btGeneric6DofSpring2Constraint>(other, own, other.getWorldTransform().inverse() * at,
                                                                own.getWorldTransform().inverse() * at, RO_XYZ);
      // Equal lower and upper limits lock an axis. Locking all three shifts and rotations 4 and 5
      // leaves only the turn about the hinge axis.
      c->setLinearLowerLimit({0, 0, 0});
      c->setLinearUpperLimit({0, 0, 0});
      c->setLimit(4, 0, 0);
      c->setLimit(5, 0, 0);
      if (h.useLimits) c->setLimit(3, engine::Mathf::Deg2Rad * h.limits.min, engine::Mathf::Deg2Rad * h.limits.max);
      else c->setLimit(3, 1, -1);
      if (h.useSpring) {
        c->enableSpring(3, true);
        c->setStiffness(3, h.spring.spring);
        c->setDamping(3, h.spring.damper);
        // The game's angles are in degrees and Bullet's in radians: 90 becomes about 1.571.
        c->setEquilibriumPoint(3, engine::Mathf::Deg2Rad * h.spring.targetPosition);
        // Keeps the sprung body from falling asleep, so its spring goes on being solved.
        own.setActivationState(DISABLE_DEACTIVATION);
      }
      joint = std::move(c);
    }
    const engine::Rigidbody* connected = h.connectedBody.get();
    const auto* body = h.gameObject().GetComponent<engine::Rigidbody>();
    // The most demanding of the three wins: a default of 6 with bodies asking for 6 and 12 gives
    // the joint 12.
    joint->setOverrideNumSolverIterations(
        std::max({engine::Physics::defaultSolverIterations, connected->solverIterations(), body->solverIterations()}));
    // The flag turns off collisions between the two linked bodies, which may overlap at the joint.
    world.addConstraint(joint.get(), true);
    joints.push_back(std::move(joint));
    ++jointCount;
  }
};

// Steps physics alone on the shared scene. The state carries over from one iteration to the next
// and is not reset.
void BM_TankPhysicsStep(benchmark::State& state) {
  TankScene& scene = Scene();
  const float step = engine::Time::fixedDeltaTime();
  for (auto _ : state) scene.physics->PhysicsStep(step);
  state.counters["bodies"] = double(scene.physics->bodyCount());
  state.counters["joints"] = double(scene.physics->jointCount());
}
BENCHMARK(BM_TankPhysicsStep)->Unit(benchmark::kMillisecond);

// The game step and the bare world's step taken in turn, so both see the same
// machine load; the ratio is what the game's layers add on top of Bullet.
void BM_GameStepAgainstBareBullet(benchmark::State& state) {
  TankScene& scene = Scene();
  // The library may call this function several times while it looks for an iteration count. The
  // static keeps the copy from being rebuilt; it mirrors the scene as it was at the first call.
  static BareWorld bare(scene);
  const float step = engine::Time::fixedDeltaTime();
  using Clock = std::chrono::steady_clock;
  double game = 0, plain = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    scene.engine->Frame(step);
    const auto t1 = Clock::now();
    // With 0 substeps Bullet advances once by exactly the time given, instead of saving up time
    // and possibly running no step or two.
    bare.world.stepSimulation(step, 0, step);
    const auto t2 = Clock::now();
    // The library's own time per iteration covers both steps, so each is also summed separately
    // here.
    game += std::chrono::duration<double, std::milli>(t1 - t0).count();
    plain += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = double(state.iterations());
  state.counters["game_ms"] = game / n;
  state.counters["bare_ms"] = plain / n;
  // Dividing the totals gives the same result as dividing the averages: 3 ms against 2 ms is 1.5.
  state.counters["ratio"] = game / plain;
  state.counters["bodies"] = bare.bodyCount;
  state.counters["joints"] = bare.jointCount;
}
BENCHMARK(BM_GameStepAgainstBareBullet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
