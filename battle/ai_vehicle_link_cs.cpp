/*
 * Connects one brain per tank to its drive and gun, and all brains to the controller's target
 * assignment. Each frame Update passes on the drive orders, checks the line of fire and perhaps
 * shoots, then looks whether an assignment is due. That last step shares static state among all
 * links, so one link per frame does the work for both teams. Assign_Team_Targets turns the team
 * lists into seekers and candidates, lets AssignTargets choose, and hands the picks back to the
 * brains.
 */
#include "battle/ai_vehicle_link_cs.h"

#include <vector>

#include "battle/ai_control_cs.h"
#include "battle/game_controller_cs.h"
#include "battle/id_control_cs.h"
#include "battle/simple_control_cs.h"
#include "battle/target_assignment.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "vehicle/drive_rates.h"
#include "vehicle/fire_control_cs.h"
#include "vehicle/fire_spawn_cs.h"
#include "vehicle/turret_control_cs.h"
#include "vehicle/wheel_control_cs.h"

namespace battle {

namespace {

// A part serves the brain itself once it keeps a reference to it.
template <class Part>
constexpr bool kReadsBrain = requires(Part& part) { part.aiScript; };

// Searches from the root of the tank's body; null when the body is gone or the tank has no AI
// brain.
AI_Control_CS* BrainOf(const TankProp& prop) {
  engine::Transform* body = prop.bodyTransform.get();
  return body ? body->root()->gameObject().GetComponentInChildren<AI_Control_CS>() : nullptr;
}

// Shifts the aim by up to 1 either way in x and z, and in y between 0 and the brain's
// targetAIUpperOffset.
void New_Aim_Offset(vehicle::Turret_Control_CS& turret, const AI_Control_CS& brain) {
  turret.targetOffset = {engine::Rand::Range(-1.0f, 1.0f), engine::Rand::Range(0.0f, brain.targetAIUpperOffset),
                         engine::Rand::Range(-1.0f, 1.0f)};
}

}  // namespace

void AI_Vehicle_Link_CS::Reflect(engine::TypeBuilder<AI_Vehicle_Link_CS>& t) {
  t.field("checkCount", &AI_Vehicle_Link_CS::checkCount)
      .field("layerMask", &AI_Vehicle_Link_CS::layerMask)
      .message("Pause", &AI_Vehicle_Link_CS::Pause);
}

void AI_Vehicle_Link_CS::OnEnable() {
  // The token is kept so that OnDisable can remove exactly this handler.
  missionEnd_ = Game_Controller_CS::GameStateChanged.Add(
      [self = engine::Ref<AI_Vehicle_Link_CS>(this)](Veltro::GameState now, Veltro::GameState) {
        // A world torn down without its components leaving holds no handler to call.
        if (self && now == Veltro::GameState::GameOver) self->Mission_End();
      });
}

void AI_Vehicle_Link_CS::OnDisable() { Game_Controller_CS::GameStateChanged.Remove(missionEnd_); }

void AI_Vehicle_Link_CS::Start() {
  engine::GameObject& tank = transform().root()->gameObject();
  // The brain must sit on this same object, while the other parts are searched for from the tank's
  // root and may be null.
  brain_ = GetComponent<AI_Control_CS>();
  wheels_ = tank.GetComponentInChildren<vehicle::Wheel_Control_CS>();
  simple_ = tank.GetComponentInChildren<Simple_Control_CS>();
  gun_ = tank.GetComponentInChildren<vehicle::Fire_Control_CS>();
  muzzle_ = tank.GetComponentInChildren<vehicle::Fire_Spawn_CS>();
}

void AI_Vehicle_Link_CS::Mission_End() {
  AI_Control_CS* brain = brain_.get();
  if (!brain || !brain->idScript || !brain->idScript->controllerScript) return;
  const Game_Controller_CS& controller = *brain->idScript->controllerScript;
  // GameOver alone is not enough: a count of 4 against 5 required ceases fire, 5 against 5 leaves
  // the brain as it is.
  if (controller.friendKilledCount < controller.requiredKillCount) brain->Cease_Fire();
}

void AI_Vehicle_Link_CS::Update() {
  AI_Control_CS* brain = brain_.get();
  if (!brain) return;
  Drive(*brain);
  Fire(*brain);
  // Runs last, so a target assigned here first affects this tank's drive and fire on a later
  // frame.
  if (brain->idScript && brain->idScript->controllerScript) Assign(*brain->idScript->controllerScript);
}

void AI_Vehicle_Link_CS::Drive(const AI_Control_CS& brain) {
  if constexpr (!kReadsBrain<vehicle::Wheel_Control_CS>) {
    if (vehicle::Wheel_Control_CS* wheels = wheels_.get()) {
      const vehicle::TrackRates rates =
          vehicle::AIDriveRates(brain.speedOrder, brain.turnOrder, wheels->pivotTurnClamp, wheels->brakeTurnClamp);
      wheels->wheelLeftRate = rates.left;
      wheels->wheelRightRate = rates.right;
      // A tank with a wheel drive never reaches the simple drive below.
      return;
    }
  }
  if constexpr (!kReadsBrain<Simple_Control_CS>) {
    if (Simple_Control_CS* simple = simple_.get()) {
      simple->targetSpeedRate = brain.speedOrder;
      simple->targetTurnRate = brain.turnOrder;
    }
  }
}

void AI_Vehicle_Link_CS::Fire(AI_Control_CS& brain) {
  if constexpr (!kReadsBrain<vehicle::Fire_Control_CS>) {
    vehicle::Fire_Control_CS* gun = gun_.get();
    vehicle::Turret_Control_CS* turret = brain.turretScript.get();
    vehicle::Fire_Spawn_CS* muzzle = muzzle_.get();
    if (!gun || !turret || !muzzle) return;
    if (!brain.detectFlag) {
      // Resetting both means a newly detected target must first pass a line check, more than 1 s
      // later, before this step fires.
      brain.canAim = false;
      checkCount = 0;
      return;
    }
    checkCount += engine::Time::deltaTime();
    if (checkCount > 1) {
      checkCount = 0;
      engine::RaycastHit hit;
      // A line that hits nothing counts as clear, and so does one that first hits any part of the
      // target's own tree; a hit without a transform counts as blocked.
      const bool blocked = engine::Physics::Linecast(muzzle->transform().position(), turret->targetPos, hit, layerMask) &&
                           !(hit.transform() && hit.transform()->root() == brain.targetRoot.get());
      brain.canAim = !blocked;
      // A blocked line draws another offset, so the following check need not repeat the same aim.
      if (blocked) New_Aim_Offset(*turret, brain);
    }
    // canAim keeps the result of the last check, so a shot may rest on a line tested up to about a
    // second ago.
    if (gun->isReady && brain.canAim && turret->aiFireFlag) {
      gun->Fire();
      New_Aim_Offset(*turret, brain);
    }
  }
}

void AI_Vehicle_Link_CS::Assign(Game_Controller_CS& controller) {
  if constexpr (!kReadsBrain<TankProp>) {
    // The controller restarts its period count when it assigns; the first brain
    // to see that in a frame runs both passes for everyone.
    static engine::Ref<Game_Controller_CS> lastController;
    static float lastCount = 0;
    static std::int64_t lastFrame = -1;
    // The first link to run in a frame records the count; later ones with the same controller
    // leave here.
    if (lastFrame == engine::Time::frameCount() && lastController.get() == &controller) return;
    // Only a falling count means a restart: 3.9 then 0.02 triggers the passes, 3.8 then 3.9 does
    // not. A controller seen for the first time is merely recorded.
    const bool restarted = lastController.get() == &controller && controller.assignCount < lastCount;
    lastController = &controller;
    lastCount = controller.assignCount;
    lastFrame = engine::Time::frameCount();
    if (!restarted) return;
    Assign_Team_Targets(controller, true);
    Assign_Team_Targets(controller, false);
  }
}

void Assign_Team_Targets(Game_Controller_CS& controller, bool friendsSeek) {
  const auto& seekersList = friendsSeek ? controller.friendList : controller.enemyList;
  const auto& candidatesList = friendsSeek ? controller.enemyList : controller.friendList;
  std::vector<AI_Control_CS*> brains;
  std::vector<Seeker> seekers;
  for (const auto& prop : seekersList) {
    AI_Control_CS* brain = BrainOf(*prop);
    // Pushed even when null, so brains, seekers and seekersList share one index.
    brains.push_back(brain);
    engine::Transform* body = prop->bodyTransform.get();
    // A tank seeks only if it has a brain and a body, may attack and does not already detect its
    // target.
    seekers.push_back({brain && body && !brain->noAttack && !brain->detectFlag,
                       body ? body->position() : engine::Vector3{}, brain ? brain->visibilityRadius : 0.0f});
  }
  std::vector<Candidate> candidates;
  for (const auto& prop : candidatesList) {
    engine::Transform* body = prop->bodyTransform.get();
    // The first value marks tanks whose body is gone or whose root is tagged Finish; they keep
    // their place so that indexes still match candidatesList.
    candidates.push_back({!body || body->root()->gameObject().CompareTag("Finish"),
                          body ? body->position() : engine::Vector3{}});
  }
  const auto picks = AssignTargets(seekers, candidates, [&](std::size_t seeker, std::size_t candidate) {
    // The brain is not tested here, so this may be asked only about seekers whose first value is
    // true.
    return brains[seeker]->Check_for_Assigning(*candidatesList[candidate]);
  });
  // A seeker without a pick keeps whatever target it had.
  for (std::size_t i = 0; i < picks.size(); ++i)
    if (picks[i] && brains[i]) brains[i]->Set_Target(*candidatesList[*picks[i]]);
}

}  // namespace battle
