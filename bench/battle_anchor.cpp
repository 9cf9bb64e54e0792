// The whole headless frame loop of a battle against a bare Bullet world doing
// the same work, taken in turn in one process. Before every game step the bare
// world is brought to the game world's state: the same collision objects (their
// very shapes, shared), the same joints and joint settings, poses, velocities,
// the forces and torques the game applied, sleep states, layers as collision
// filters. Then, after each game frame, the bare world takes as many steps as
// the game took. What the game spends beyond the bare steps is our overhead.
//
// The game's navigation crowd is copied the same way into a bare Detour crowd
// (bench/bare_crowd.h), which takes as many steps after the frame: a second
// ratio reads the game against both libraries' own work.
//
// Wall time and the ratios are printed; bench/battle_anchor.sh runs this under
// callgrind and prints the instruction counts of GameFrame, BareStep and BareCrowdStep.
// Usage: battle_anchor [SCENE] [GAME_SECONDS] [SEED]
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/platform_systems.h"
#include "bench/bare_crowd.h"
#include "bench/bare_world.h"
#include "content/content.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/math/random.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace {

// Layers as Bullet's collision groups and masks; scenery never pairs with scenery.
struct BareFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    return !(static_cast<btCollisionObject*>(a->m_clientObject)->isStaticObject() &&
             static_cast<btCollisionObject*>(b->m_clientObject)->isStaticObject());
  }
};

struct Bare {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  BareFilter filter;
  BareDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  Bare() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  }
};

struct MirroredObject {
  std::unique_ptr<btCollisionObject> object;
  const btCollisionShape* shape = nullptr;
  const btCollisionObject* gameOwner = nullptr;  // the body a riding trigger or solid moves with
  const btCollisionObject* ignored = nullptr;    // that body's mirror, which it never touches
  int group = 0, mask = 0;
  unsigned epoch = 0;
};

struct MirroredJoint {
  std::unique_ptr<btTypedConstraint> constraint;
  btCollisionObject *a = nullptr, *b = nullptr;  // the bare bodies
  unsigned epoch = 0;
};

unsigned MaskOf(unsigned layers) {
  unsigned mask = 0;
  for (int l = 0; l < 32; ++l)
    if (layers >> l & 1u) mask |= unsigned(engine::Physics::GetLayerCollisionMask(l));
  return mask;
}

unsigned LayersOf(const btCollisionObject& o) {
  if (o.getUserIndex() == int(engine::ObjectKind::Body)) {
    const engine::BodyState* s = static_cast<const engine::Rigidbody*>(o.getUserPointer())->state();
    return s ? s->layers : 1u;
  }
  if (o.getUserIndex() == int(engine::ObjectKind::Collider)) {
    const engine::ColliderState* s = static_cast<const engine::Collider*>(o.getUserPointer())->state();
    return s ? 1u << s->layer : 1u;
  }
  return 1u;
}

// Copies the game world into the bare one before every game step; runs as a
// system ahead of the physics, so it sees the forces the components applied.
class Mirror : public engine::EngineSystem {
 public:
  Mirror(Bare& bare, BareCrowd& crowd) : bare_(bare), crowd_(crowd) {}

  void PhysicsStep(float) override {
    const auto t0 = std::chrono::steady_clock::now();
    Snapshot();
    ++pendingSteps;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

  int pendingSteps = 0;
  double seconds = 0;
  long awakeBodySteps = 0, bodySteps = 0;  // summed over the steps, for the average number awake  // spent copying, inside the game's frame: not the game's cost
  int unsupportedJoints = 0;

  // Shapes are shared: what the game freed during its frame must leave the bare world before it steps.
  void Prune() {
    const auto t0 = std::chrono::steady_clock::now();
    Sync(false);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

  __attribute__((noinline)) void Snapshot() {
    Sync(true);
    if (const engine::NavCrowd* crowd = GameCrowd()) crowd_.TakeAgents(crowd->detour());
  }

  // After the frame: the crowd parameters the game's last step used.
  void TakeCrowdParameters() {
    if (const engine::NavCrowd* crowd = GameCrowd()) crowd_.TakeParameters(crowd->detour());
  }

 private:
  static const engine::NavCrowd* GameCrowd() {
    const engine::NavMeshSystem* nav = engine::NavMeshSystem::Find();
    return nav ? nav->crowd() : nullptr;
  }

  void Sync(bool copy) {
    auto* physics = engine::Engine::Get().GetSystem<engine::PhysicsWorld>();
    btDiscreteDynamicsWorld& game = physics->impl().world;
    bare_.world.setGravity(game.getGravity());
    bare_.world.getSolverInfo().m_numIterations = game.getSolverInfo().m_numIterations;
    bare_.world.setForceUpdateAllAabbs(game.getForceUpdateAllAabbs());
    ++epoch_;
    btCollisionObjectArray& all = game.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
      btCollisionObject* g = all[i];
      if (copy && btRigidBody::upcast(g) && !g->isStaticOrKinematicObject()) {
        ++bodySteps;
        awakeBodySteps += g->isActive();
      }
      // A trigger nobody listens to gets no narrow phase in the game: Bullet would give it one.
      if (!g->hasContactResponse() && !engine::ReceivesEvents(g)) continue;
      MirroredObject& m = objects_[g];
      const engine::Rigidbody* owner = engine::OwnerOf(g);
      const unsigned layers = LayersOf(*g);
      const bool detects = !owner || owner->detectCollisions();
      const int group = detects ? int(layers) : 0, mask = detects ? int(MaskOf(layers)) : 0;
      if (m.object && (m.shape != g->getCollisionShape() || m.group != group || m.mask != mask)) Drop(m);
      m.epoch = epoch_;
      if (!copy) continue;
      if (!m.object) Create(*g, m, group, mask);
      Copy(*g, *m.object);
      m.gameOwner = owner && owner->state() && g->getUserIndex() == int(engine::ObjectKind::Collider)
                        ? owner->state()->body.get() : nullptr;
    }
    // Parts of one body never meet (Bullet's own pair exclusion stands in for the game's filter).
    if (copy)
      for (auto& [key, m] : objects_) {
        if (!m.gameOwner || !m.object) continue;
        const btCollisionObject* owner = BareOf(m.gameOwner);
        if (owner == m.ignored) continue;
        if (owner) {
          m.object->setIgnoreCollisionCheck(owner, true);
          const_cast<btCollisionObject*>(owner)->setIgnoreCollisionCheck(m.object.get(), true);
        }
        m.ignored = owner;
      }
    for (int i = 0; i < game.getNumConstraints(); ++i) {
      btTypedConstraint* g = game.getConstraint(i);
      MirroredJoint& j = joints_[g];
      btCollisionObject* a = BareOf(&g->getRigidBodyA());
      btCollisionObject* b = BareOf(&g->getRigidBodyB());
      if (j.constraint && (j.a != a || j.b != b)) DropJoint(j);
      j.epoch = epoch_;
      if (!copy || (!j.constraint && !CreateJoint(*g, j, a, b))) continue;
      CopyJoint(*g, *j.constraint);
    }
    for (auto it = joints_.begin(); it != joints_.end();)
      if (it->second.epoch != epoch_) {
        DropJoint(it->second);
        it = joints_.erase(it);
      } else {
        ++it;
      }
    for (auto it = objects_.begin(); it != objects_.end();)
      if (it->second.epoch != epoch_) {
        Drop(it->second);
        it = objects_.erase(it);
      } else {
        ++it;
      }
  }

  btCollisionObject* BareOf(const btCollisionObject* g) {
    if (g == &btTypedConstraint::getFixedBody()) return &btTypedConstraint::getFixedBody();
    auto it = objects_.find(g);
    return it == objects_.end() ? nullptr : it->second.object.get();
  }

  void Create(const btCollisionObject& g, MirroredObject& m, int group, int mask) {
    auto* shape = const_cast<btCollisionShape*>(g.getCollisionShape());
    if (const btRigidBody* gb = btRigidBody::upcast(&g)) {
      const float mass = gb->getInvMass() > 0 ? 1 / gb->getInvMass() : 0;
      const btVector3 inv = gb->getInvInertiaDiagLocal();
      const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
      auto b = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
      const auto* rb = static_cast<const engine::Rigidbody*>(gb->getUserPointer());
      b->setDamping(std::clamp(rb->drag(), 0.0f, 1.0f), std::clamp(rb->angularDrag(), 0.0f, 1.0f));
      b->setSleepingThresholds(gb->getLinearSleepingThreshold(), gb->getAngularSleepingThreshold());
      b->setFlags(gb->getFlags());
      b->setCollisionFlags(gb->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
      b->setWorldTransform(gb->getWorldTransform());
      bare_.world.addRigidBody(b.get(), group, mask);
      b->setGravity(gb->getGravity());
      m.object = std::move(b);
    } else {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape);
      o->setCollisionFlags(g.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
      o->setWorldTransform(g.getWorldTransform());
      o->forceActivationState(g.getActivationState());
      bare_.world.addCollisionObject(o.get(), group, mask);
      m.object = std::move(o);
    }
    m.object->setFriction(g.getFriction());
    m.shape = shape;
    m.group = group;
    m.mask = mask;
  }

  static void Copy(const btCollisionObject& g, btCollisionObject& m) {
    m.setWorldTransform(g.getWorldTransform());
    m.setInterpolationWorldTransform(g.getInterpolationWorldTransform());
    m.forceActivationState(g.getActivationState());
    m.setDeactivationTime(g.getDeactivationTime());
    const btRigidBody* gb = btRigidBody::upcast(&g);
    btRigidBody* b = btRigidBody::upcast(&m);
    if (!gb || !b) return;
    b->setLinearFactor(gb->getLinearFactor());
    b->setAngularFactor(gb->getAngularFactor());
    b->setLinearVelocity(gb->getLinearVelocity());
    b->setAngularVelocity(gb->getAngularVelocity());
    b->setInterpolationLinearVelocity(gb->getInterpolationLinearVelocity());
    b->setInterpolationAngularVelocity(gb->getInterpolationAngularVelocity());
    b->clearForces();
    b->applyCentralForce(gb->getTotalForce());
    b->applyTorque(gb->getTotalTorque());
  }

  void Drop(MirroredObject& m) {
    if (!m.object) return;
    for (auto& [key, j] : joints_)
      if (j.a == m.object.get() || j.b == m.object.get()) DropJoint(j);
    if (btRigidBody* b = btRigidBody::upcast(m.object.get())) bare_.world.removeRigidBody(b);
    else bare_.world.removeCollisionObject(m.object.get());
    m.object.reset();
  }

  bool CreateJoint(btTypedConstraint& g, MirroredJoint& j, btCollisionObject* a, btCollisionObject* b) {
    btRigidBody* ra = btRigidBody::upcast(a);
    btRigidBody* rb = btRigidBody::upcast(b);
    if (!ra || !rb) return false;
    if (g.getConstraintType() == HINGE_CONSTRAINT_TYPE) {
      const auto& h = static_cast<const btHingeConstraint&>(g);
      j.constraint = std::make_unique<btHingeConstraint>(*ra, *rb, h.getAFrame(), h.getBFrame());
    } else if (g.getConstraintType() == D6_SPRING_2_CONSTRAINT_TYPE) {
      auto& d = static_cast<btGeneric6DofSpring2Constraint&>(g);
      j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*ra, *rb, d.getFrameOffsetA(), d.getFrameOffsetB(),
                                                                      d.getRotationOrder());
    } else {
      ++unsupportedJoints;
      return false;
    }
    // The game's joints keep their two bodies apart unless they may collide.
    bool apart = false;
    btRigidBody& ga = g.getRigidBodyA();
    for (int i = 0; i < ga.getNumConstraintRefs(); ++i) apart = apart || ga.getConstraintRef(i) == &g;
    bare_.world.addConstraint(j.constraint.get(), apart);
    j.a = a;
    j.b = b;
    return true;
  }

  static void CopyJoint(const btTypedConstraint& g, btTypedConstraint& m) {
    m.setBreakingImpulseThreshold(g.getBreakingImpulseThreshold());
    m.setOverrideNumSolverIterations(g.getOverrideNumSolverIterations());
    m.setEnabled(g.isEnabled());
    if (g.getConstraintType() != D6_SPRING_2_CONSTRAINT_TYPE) return;
    auto& from = const_cast<btGeneric6DofSpring2Constraint&>(static_cast<const btGeneric6DofSpring2Constraint&>(g));
    auto& to = static_cast<btGeneric6DofSpring2Constraint&>(m);
    *to.getTranslationalLimitMotor() = *from.getTranslationalLimitMotor();
    for (int i = 0; i < 3; ++i) *to.getRotationalLimitMotor(i) = *from.getRotationalLimitMotor(i);
  }

  void DropJoint(MirroredJoint& j) {
    if (!j.constraint) return;
    bare_.world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
  }

  Bare& bare_;
  BareCrowd& crowd_;
  unsigned epoch_ = 0;
  std::unordered_map<const btCollisionObject*, MirroredObject> objects_;
  std::unordered_map<const btTypedConstraint*, MirroredJoint> joints_;
};

// The two sides, kept apart so that callgrind can count each one inclusively.
__attribute__((noinline)) void GameFrame(engine::Engine& engine, double delta) { engine.Frame(delta); }

__attribute__((noinline)) void BareStep(Bare& bare, float step) { bare.world.stepSimulation(step, 0, step); }

__attribute__((noinline)) void BareCrowdStep(BareCrowd& crowd, float step) { crowd.Step(step); }

}  // namespace

int main(int argc, char** argv) {
  const std::string scene = argc > 1 ? argv[1] : std::string(VELTRO_BENCH_DIR) + "/battle_10v10.json";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 40;
  const unsigned seed = argc > 3 ? unsigned(std::atoi(argv[3])) : 1;
  constexpr int kFramesPerSecond = 60;

  engine::Log::SetEcho(false);
  engine::Rand::InitState(seed);
  engine::Engine engine;
  Bare bare;
  BareCrowd bareCrowd;
  engine.AddSystem(std::make_unique<engine::InputSystem>());
  Mirror* mirror = engine.AddSystem(std::make_unique<Mirror>(bare, bareCrowd));
  app::AddPlatformSystems(engine);
  content::RegisterComponents();
  content::RegisterScenes(engine, VELTRO_CONTENT);
  if (auto error = engine.LoadSceneNow(scene)) {
    std::fprintf(stderr, "battle_anchor: %s\n", error->c_str());
    return 2;
  }

  using Clock = std::chrono::steady_clock;
  double game = 0, plain = 0, crowd = 0;
  long steps = 0;
  const long frames = std::lround(seconds * kFramesPerSecond);
  for (long f = 0; f < frames; ++f) {
    const double copied = mirror->seconds;
    const auto t0 = Clock::now();
    GameFrame(engine, 1.0 / kFramesPerSecond);
    mirror->Prune();
    const auto t1 = Clock::now();
    const int taken = mirror->pendingSteps;
    for (; mirror->pendingSteps > 0; --mirror->pendingSteps, ++steps) BareStep(bare, engine::Time::fixedDeltaTime());
    const auto t2 = Clock::now();
    if (taken > 0) mirror->TakeCrowdParameters();
    const auto t3 = Clock::now();
    for (int i = 0; i < taken; ++i) BareCrowdStep(bareCrowd, engine::Time::fixedDeltaTime());
    const auto t4 = Clock::now();
    game += std::chrono::duration<double>(t1 - t0).count() - (mirror->seconds - copied);
    plain += std::chrono::duration<double>(t2 - t1).count();
    crowd += std::chrono::duration<double>(t4 - t3).count();
  }
  std::printf("%s, %.0f s of game time, seed %u: %ld frames, %ld physics steps, %d bodies and %d joints at the end\n",
              scene.c_str(), seconds, seed, frames, steps, bare.world.getNumCollisionObjects(),
              bare.world.getNumConstraints());
  if (mirror->unsupportedJoints) std::printf("(%d joints of a kind this bench does not copy)\n", mirror->unsupportedJoints);
  if (steps > 0)
    std::printf("awake: %.1f of %.1f moving bodies on average over the steps\n", double(mirror->awakeBodySteps) / double(steps),
                double(mirror->bodySteps) / double(steps));
  std::printf("game frame loop %.3f s wall, bare Bullet %.3f s wall\n", game, plain);
  std::printf("ratio %.3f\n", game / plain);
  std::printf("bare Detour crowd %.3f s wall\n", crowd);
  std::printf("ratio against bare Bullet and the bare crowd %.3f\n", game / (plain + crowd));
  return 0;
}
