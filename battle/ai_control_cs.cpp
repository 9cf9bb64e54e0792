/*
 * Binds the shared brain to the engine for one tank. Awake finds the turret and puts a navigation
 * agent on an object of its own, Start and Update hand over to Start_Patrol and Think, and that
 * logic calls back through the hook overrides for casts, paths, turret lock and sensor state. The
 * agent moves separately from the tank, so the two can drift apart until Escape_Stuck brings the
 * agent back.
 */
#include "battle/ai_control_cs.h"

#include "battle/ai_hand_control_cs.h"
#include "battle/game_controller_cs.h"
#include "battle/id_control_cs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/math/random.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/turret_control_cs.h"

namespace battle {

using engine::Vector3;

void AI_Control_CS::Reflect(engine::TypeBuilder<AI_Control_CS>& t) {
  Reflect_Fields(t);
  t.message("Get_ID_Script", &AI_Control_CS::Get_ID_Script)
      .message("Pause", &AI_Control_CS::Pause)
      .message("Destroy", &AI_Control_CS::Destroy);
}

engine::Rigidbody* AI_Control_CS::Target_Rigidbody() const { return targetRigidbody.get(); }

void AI_Control_CS::Awake() {
  thisTransform = &transform();
  parentTransform = transform().parent();
  // Eye and hand are checked before an agent is made; the return must follow directly, because
  // DestroyImmediate has already removed this component.
  if (!eyeTransform) {
    engine::Log::Error("'AI_Eye' is not assigned.");
    engine::DestroyImmediate(this);
    return;
  }
  if (!handScript) {
    engine::Log::Error("'AI_Hand' is not assigned.");
    engine::DestroyImmediate(this);
    return;
  }
  if (parentTransform) turretScript = parentTransform->gameObject().GetComponentInChildren<vehicle::Turret_Control_CS>();
  Create_NavMeshAgent();
  // Only an agent on this very object is removed; the one just created sits on another object and
  // stays.
  if (auto* own = GetComponent<engine::NavMeshAgent>()) engine::DestroyImmediate(own);
}

void AI_Control_CS::Create_NavMeshAgent() {
  // Parented one level above parentTransform, the agent is not dragged along when that transform
  // moves.
  engine::Transform* root = parentTransform ? parentTransform->parent() : nullptr;
  const Vector3 position = transform().position();
  const engine::Quaternion rotation = transform().rotation();
  engine::NavMeshAgent* agent = nullptr;
  if (navMeshAgentPrefab) {
    if (engine::GameObject* made = engine::Instantiate(navMeshAgentPrefab, position, rotation, root))
      agent = made->GetComponentInChildren<engine::NavMeshAgent>();
  } else {
    engine::GameObject* made = engine::GameObject::Create("AI_NavMeshAgent_Object", root);
    made->transform().SetPositionAndRotation(position, rotation);
    agent = made->AddComponent<engine::NavMeshAgent>();
  }
  if (!agent) return;
  // High enough for the agent to take up a newly set speed almost at once: 6 units per second
  // takes 0.05 s.
  agent->acceleration = 120;
  navAgent = agent;
  navAgentTransform = &agent->transform();
}

void AI_Control_CS::Start() { Start_Patrol(transform().position(), gameObject().name()); }

void AI_Control_CS::Update() { Think(); }

std::optional<engine::Transform*> AI_Control_CS::Line_Hit_Root(const Vector3& from, const Vector3& to, int mask) {
  engine::RaycastHit hit;
  if (!engine::Physics::Linecast(from, to, hit, mask)) return std::nullopt;
  engine::Transform* hitTransform = hit.transform();
  // A hit without a transform gives an optional that holds null, which is not the empty optional
  // of a clear line.
  return hitTransform ? hitTransform->root() : nullptr;
}

bool AI_Control_CS::Has_Agent() const { return bool(navAgent); }
// This and Set_Agent_Speed dereference unchecked, so Has_Agent must be true before either is
// called.
Vector3 AI_Control_CS::Agent_Position() const { return navAgentTransform->position(); }
void AI_Control_CS::Set_Agent_Speed(float speed) { navAgent->speed = speed; }

std::optional<Vector3> AI_Control_CS::Steering_Target() const {
  return navAgent ? navAgent->steeringTarget() : std::nullopt;
}

void AI_Control_CS::Reset_Path() {
  if (navAgent) navAgent->ResetPath();
}

void AI_Control_CS::Set_Destination(const Vector3& point) {
  if (navAgent) navAgent->SetDestination(point);
}

void AI_Control_CS::Lock_On(engine::Transform* target) {
  if (turretScript) turretScript->AI_Lock_On(target);
}

void AI_Control_CS::Lock_Off() {
  if (turretScript) turretScript->AI_Lock_Off();
}

void AI_Control_CS::Ask_For_Assignment() {
  if (idScript && idScript->controllerScript) idScript->controllerScript->Call_Assign_Target();
}

bool AI_Control_CS::Hand_Stopped() const { return handScript && handScript->stopFlag; }

void AI_Control_CS::Escape_Stuck() {
  if (navAgent) navAgent->Warp(thisTransform->position());
  if (!obstacleFlag && engine::Rand::Range(0, 3) == 0) {
    // Raised even when there is no prefab; until the timer lowers it, further calls skip the draw
    // and go to the waypoint step.
    obstacleFlag = true;
    if (obstaclePrefab) engine::Instantiate(obstaclePrefab, thisTransform->position(), thisTransform->rotation());
    StartRoutine(Obstacle_Timer());
    return;
  }
  if (actionType == 0) Update_Next_WayPoint();
}

engine::Routine AI_Control_CS::Obstacle_Timer() {
  // Matches kObstacleLife of the obstacle template; a shorter wait would allow a second obstacle
  // while the first still stands.
  co_await engine::WaitForSeconds{20};
  obstacleFlag = false;
}

void AI_Control_CS::Get_ID_Script(ID_Control_CS* identity) { idScript = identity; }

void AI_Control_CS::Destroy() {
  // The agent's object is not below this one, so it has to be destroyed separately.
  if (navAgentTransform) engine::Destroy(&navAgentTransform->gameObject());
  engine::Destroy(&gameObject());
}

}  // namespace battle
