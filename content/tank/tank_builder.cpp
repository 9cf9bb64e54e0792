#include "content/tank/tank_builder.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/delete_timer_cs.h"
#include "battle/id_control_cs.h"
#include "battle/se_control_cs.h"
#include "battle/simple_control_cs.h"
#include "content/audio/battle_audio.h"
#include "content/tank/scene_parts.h"
#include "content/tank/tank_meshes.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/physics/colliders.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "vehicle/armor_collider_cs.h"
#include "vehicle/barrel_control_cs.h"
#include "vehicle/bullet_nav_cs.h"
#include "vehicle/effect_sound.h"
#include "vehicle/camera_rotate_cs.h"
#include "vehicle/camera_zoom_cs.h"
#include "vehicle/cannon_control_cs.h"
#include "vehicle/construction_record.h"
#include "vehicle/culling_control_cs.h"
#include "vehicle/damage_control_cs.h"
#include "vehicle/damage_display_cs.h"
#include "vehicle/fire_control_cs.h"
#include "vehicle/fire_spawn_cs.h"
#include "vehicle/gun_camera_control_cs.h"
#include "vehicle/tank_layers.h"
#include "vehicle/track_deform_cs.h"
#include "vehicle/track_scroll_cs.h"
#include "vehicle/turret_control_cs.h"
#include "vehicle/wheel_control_cs.h"
#include "vehicle/wheel_rotate_cs.h"
#include "vehicle/wheel_sync_cs.h"

namespace content::tank {

using engine::GameObject;
using engine::Vector3;
namespace M = engine::Mathf;

const TankParts& SinglePlayerParts() {
  static const TankParts parts{
      "",
      [](GameObject& root) { root.AddComponent<battle::ID_Control_CS>(); },
      &AddPart<vehicle::Damage_Core, vehicle::Damage_Control_CS>,
      [](GameObject&) {},
      &AddPart<vehicle::Wheel_Control_CS, vehicle::Wheel_Control_CS>,
      &AddPart<vehicle::Wheel_Rotate_CS, vehicle::Wheel_Rotate_CS>,
      &AddPart<vehicle::Turret_Control_CS, vehicle::Turret_Control_CS>,
      &AddPart<vehicle::Cannon_Control_CS, vehicle::Cannon_Control_CS>,
      &AddPart<vehicle::Fire_Control_CS, vehicle::Fire_Control_CS>,
      &AddPart<vehicle::Fire_Spawn_CS, vehicle::Fire_Spawn_CS>,
      &AddPart<vehicle::Camera_Rotate_CS, vehicle::Camera_Rotate_CS>,
      &AddPart<vehicle::Camera_Zoom_CS, vehicle::Camera_Zoom_CS>,
      &AddPart<vehicle::GunCamera_Control_CS, vehicle::GunCamera_Control_CS>,
      &AddPart<vehicle::Bullet_Nav_CS, vehicle::Bullet_Nav_CS>,
      [](GameObject&) {},
      [](GameObject&) {}};
  return parts;
}

namespace {

// Heights in the wheel frame (its X axis points up), relative to the hull's centre.
constexpr float kArmPivotUp = -0.45f;
constexpr float kSprocketUp = 0.0f;
constexpr float kSupportUp = 0.05f;
constexpr float kSupportRadius = 0.2f;
// The joint chain hull → arm → wheel holds its stops under a heavy hull only with
// more solver passes than the world's default; as many as the hull's own is enough,
// more would cost far more than the few millimetres of ride height they win.
constexpr int kRunningGearIterations = 7;

std::shared_ptr<engine::Template> Register(engine::Engine& engine, const std::string& name,
                                           std::vector<std::unique_ptr<GameObject>> roots) {
  auto t = std::make_shared<engine::Template>();
  t->name = name;
  t->root = std::move(roots.front());
  engine.RegisterTemplate(t);
  return t;
}

engine::TemplateRef TemplateNamed(engine::Engine& engine, const char* name) { return {engine.FindTemplate(name)}; }

engine::Rigidbody* AddBody(GameObject* o, float mass) {
  auto* body = o->AddComponent<engine::Rigidbody>();
  body->SetMass(mass);
  return body;
}

void AddHinge(GameObject* o, engine::Rigidbody* to) {
  auto* hinge = o->AddComponent<engine::HingeJoint>();
  hinge->connectedBody = to;
  hinge->axis = {0, 1, 0};  // every wheel and arm turns about the wheel frame's lateral axis
}

struct SideWheels {
  std::vector<GameObject*> road;  // front to rear
  GameObject* sprocket = nullptr;
};

// Sprung arms and their road wheels; left wheels mirror the right ones so that
// the rates −1 / +1 both drive forward.
SideWheels BuildRoadWheels(GameObject* group, engine::Rigidbody* hull, bool left, const std::string& tankName,
                           const TankParts& parts) {
  const auto& r = *group->GetComponent<vehicle::Create_RoadWheels_CS>();
  SideWheels side;
  const float s = left ? 1.0f : -1.0f;
  const char* tag = left ? "L" : "R";
  // The physics caps a light arm's spring well below susSpring, so a loaded arm
  // rests on its upper stop; laying it down that far below susAngle puts the
  // loaded tank at its designed ride height.
  const float a = (r.susAngle + r.susForwardLimit) * M::Deg2Rad;
  for (int i = 0; i < r.num; ++i) {
    const float z = r.spacing * (float(r.num - 1) / 2 - float(i));
    GameObject* arm = Child(std::string("SusArm_") + tag + std::to_string(i), group,
                            {kArmPivotUp, s * r.susDistance / 2, z + r.susLength * std::cos(a)});
    arm->SetLayer(vehicle::kAuxiliaryLayer);
    engine::Rigidbody* armBody = AddBody(arm, r.susMass);
    armBody->SetSolverIterations(kRunningGearIterations);
    // The arm's own box gives it the inertia of a real arm, which keeps the joint chain stiff.
    auto* armBox = arm->AddComponent<engine::BoxCollider>();
    armBox->size = {r.reinforceRadius, r.reinforceRadius, r.susLength};
    armBox->center = {-r.susLength / 2 * std::sin(a), 0, -r.susLength / 2 * std::cos(a)};
    auto* spring = arm->AddComponent<engine::HingeJoint>();
    spring->connectedBody = hull;
    // Turning the arm about −Y swings its wheel down for a negative angle: the target presses the wheel on the ground.
    spring->axis = {0, -1, 0};
    spring->useSpring = true;
    spring->spring = {r.susSpring, r.susDamper, r.susTarget};
    spring->useLimits = true;
    spring->limits = {-r.susBackwardLimit, r.susForwardLimit};
    if (auto mesh = left ? r.susMesh_L : r.susMesh_R) Draw(arm, mesh, r.susMaterial);

    GameObject* wheel = Child(std::string("RoadWheel_") + tag + std::to_string(i), group,
                              {kArmPivotUp - r.susLength * std::sin(a), s * r.wheelDistance / 2, z},
                              left ? Vector3{} : Vector3{0, 0, 180});
    wheel->SetLayer(vehicle::kRoadWheelLayer);
    AddBody(wheel, r.wheelMass)->SetSolverIterations(kRunningGearIterations);
    wheel->AddComponent<engine::SphereCollider>()->radius = r.wheelRadius;
    AddHinge(wheel, armBody);
    parts.wheel(*wheel);
    Draw(wheel, r.wheelMesh ? r.wheelMesh : WheelMesh(tankName + "_RoadWheel", r.wheelRadius, 0.4f), r.wheelMaterial);
    side.road.push_back(wheel);
  }
  return side;
}

GameObject* BuildSprocket(GameObject* group, engine::Rigidbody* hull, bool left, float frontZ, const std::string& tankName,
                          const TankParts& parts) {
  const auto& r = *group->GetComponent<vehicle::Create_SprocketWheels_CS>();
  GameObject* wheel = Child(std::string("SprocketWheel_") + (left ? "L" : "R"), group,
                            {kSprocketUp, (left ? 1.0f : -1.0f) * r.wheelDistance / 2, frontZ},
                            left ? Vector3{} : Vector3{0, 0, 180});
  wheel->SetLayer(vehicle::kRoadWheelLayer);
  AddBody(wheel, r.wheelMass)->SetSolverIterations(kRunningGearIterations);
  wheel->AddComponent<engine::SphereCollider>()->radius = r.wheelRadius;
  AddHinge(wheel, hull);
  parts.wheel(*wheel);
  Draw(wheel, r.wheelMesh ? r.wheelMesh : WheelMesh(tankName + "_Sprocket", r.wheelRadius, 0.4f), r.wheelMaterial);
  return wheel;
}

void BuildSupportWheels(GameObject* group, const std::string& tankName) {
  const auto& r = *group->GetComponent<vehicle::Create_SupportWheels_CS>();
  auto mesh = r.wheelMesh ? r.wheelMesh : WheelMesh(tankName + "_SupportWheel", kSupportRadius, 0.3f);
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    for (int i = 0; i < r.num; ++i) {
      GameObject* wheel = Child(std::string("SupportWheel_") + (left ? "L" : "R") + std::to_string(i), group,
                                {kSupportUp, (left ? 1.0f : -1.0f) * r.wheelDistance / 2,
                                 r.spacing * (float(r.num - 1) / 2 - float(i))},
                                left ? Vector3{} : Vector3{0, 0, 180});
      wheel->AddComponent<vehicle::Wheel_Sync_CS>()->radiusOffset = r.radiusOffset;
      Draw(wheel, mesh, r.wheelMaterial);
    }
  }
}

struct TrackParts {
  vehicle::Track_Scroll_CS* scroll;
  vehicle::Track_Deform_CS* deform;
};

// One side's track: a ribbon over the sprocket, under the road wheels, round the
// rear wheel and back over the support wheels, in a frame whose Y is up.
TrackParts BuildTrack(GameObject* wheels, const SideWheels& side, bool left, float wheelRadius, float sprocketRadius,
                      const std::string& tankName) {
  const std::string name = std::string("Track_") + (left ? "L" : "R");
  auto* record = wheels->AddComponent<vehicle::Create_Tracks_CS>();  // replaced below on the track itself
  const float posX = record->posX;
  engine::DestroyImmediate(record);
  GameObject* track = Child(name, wheels, {0, (left ? 1.0f : -1.0f) * posX, 0}, {0, 0, -90});
  auto* tracks = track->AddComponent<vehicle::Create_Tracks_CS>();
  tracks->isLeft = left;
  const float lift = tracks->height / 2;

  // The wheel frame's X (up) is the track's Y; its Z stays Z.
  auto up = [](GameObject* w) { return w->transform().localPosition().x; };
  auto along = [](GameObject* w) { return w->transform().localPosition().z; };
  std::vector<TrackArc> path{{along(side.sprocket), up(side.sprocket), sprocketRadius + lift, 0, 180}};
  std::vector<TrackAnchor> anchors;
  for (std::size_t i = 0; i < side.road.size(); ++i) {
    GameObject* w = side.road[i];
    const bool last = i + 1 == side.road.size();
    path.push_back({along(w), up(w), wheelRadius + lift, 180, last ? 360.0f : 180.0f});
    anchors.push_back({along(w), up(w), std::fabs(along(side.road[0]) - along(side.road[side.road.size() > 1 ? 1 : 0])) + 0.01f});
  }
  for (const TrackArc& arc : path) {
    tracks->positionArray.push_back({0, arc.y, arc.z});
    tracks->radiusArray.push_back(arc.radius);
    tracks->startAngleArray.push_back(arc.startAngle);
    tracks->endAngleArray.push_back(arc.endAngle);
  }
  TrackShape shape = TrackMesh(tankName + "_" + name, path, tracks->width, tracks->scale, anchors);
  engine::MeshLibrary::Register(shape.mesh);
  Draw(track, shape.mesh, tracks->mat ? tracks->mat : NamedMaterial("Track", {0.15f, 0.15f, 0.15f, 1}));

  auto* scroll = track->AddComponent<vehicle::Track_Scroll_CS>();
  scroll->referenceWheel = &side.road.front()->transform();
  auto* deform = track->AddComponent<vehicle::Track_Deform_CS>();
  deform->anchorNum = int(side.road.size());
  for (std::size_t i = 0; i < side.road.size(); ++i) {
    deform->anchorArray.push_back(&side.road[i]->transform());
    deform->widthArray.push_back(anchors[i].zoneWidth);
    deform->heightArray.push_back(wheelRadius * 2);
    deform->offsetArray.push_back(0);
    deform->initialPosArray.push_back(up(side.road[i]));
    deform->movableVerticesList.emplace_back(shape.movableVertices[i]);
  }
  deform->initialVertices = shape.mesh->vertices();
  return {scroll, deform};
}

// The engine sound: under the wheel frame it hears the track scrollers, under a
// wheel-less hull it follows the simple drive.
void AddEngineSound(GameObject* parent, bool forSimpleTank) {
  GameObject* o = Child("Engine_Sound", parent);
  auto* source = o->AddComponent<engine::AudioSource>();
  source->clip = engine::AudioClipLibrary::Find(kTankEngineClip);
  source->loop = true;
  source->playOnAwake = false;
  source->outputGroup = "SE";
  // Heard from where the tank is: the own engine near the camera, the others fading with distance.
  source->spatialBlend = 1;
  source->minDistance = vehicle::kEffectFullVolumeDistance;
  o->AddComponent<battle::SE_Control_CS>()->forSimpleTank = forSimpleTank;
}

// Running gear under the hull: the wheel frame turns the hull's axes so that its
// Y points to the tank's left and its X up.
void BuildRunningGear(GameObject* hull, engine::Rigidbody* hullBody, const std::string& tankName,
                      vehicle::Culling_Control_CS* culling, const TankParts& parts) {
  GameObject* wheels = Child("Wheels", hull, {}, {0, 0, 90});
  AddEngineSound(wheels, false);
  GameObject* roadGroup = Child("Create_RoadWheel", wheels);
  const auto* road = roadGroup->AddComponent<vehicle::Create_RoadWheels_CS>();
  GameObject* sprocketGroup = Child("Create_SprocketWheel", wheels);
  const auto* sprocket = sprocketGroup->AddComponent<vehicle::Create_SprocketWheels_CS>();
  GameObject* supportGroup = Child("Create_SupportWheel", wheels);
  supportGroup->AddComponent<vehicle::Create_SupportWheels_CS>();

  const float frontZ = road->spacing * float(road->num - 1) / 2 + road->wheelRadius + sprocket->wheelRadius;
  SideWheels left = BuildRoadWheels(roadGroup, hullBody, true, tankName, parts);
  SideWheels right = BuildRoadWheels(roadGroup, hullBody, false, tankName, parts);
  left.sprocket = BuildSprocket(sprocketGroup, hullBody, true, frontZ, tankName, parts);
  right.sprocket = BuildSprocket(sprocketGroup, hullBody, false, frontZ, tankName, parts);
  BuildSupportWheels(supportGroup, tankName);

  const TrackParts l = BuildTrack(wheels, left, true, road->wheelRadius, sprocket->wheelRadius, tankName);
  const TrackParts r = BuildTrack(wheels, right, false, road->wheelRadius, sprocket->wheelRadius, tankName);
  culling->leftScrollScript = l.scroll;
  culling->leftDeformScript = l.deform;
  culling->rightScrollScript = r.scroll;
  culling->rightDeformScript = r.deform;
}

engine::Camera* AddCamera(const std::string& name, GameObject* parent, const Vector3& at, const Vector3& euler) {
  GameObject* o = Child(name, parent, at, euler);
  o->SetTag("MainCamera");
  return o->AddComponent<engine::Camera>();
}

// Turret, gun, fire control, cameras, armour and the engine-sound hook: the same
// on the wheeled and the wheel-less tank.
void BuildUpperParts(engine::Engine& engine, GameObject* hull, const TankDesign& d, const TankParts& parts) {
  const std::string n = d.name;
  GameObject* turret = Child("Turret_Base", hull, {0, d.hullSize.y / 2 + d.turretSize.y / 2, -0.2f});
  turret->SetLayer(vehicle::kHullLayer);
  vehicle::Turret_Control_CS* aim = parts.turret(*turret);
  turret->AddComponent<engine::BoxCollider>()->size = d.turretSize;
  Draw(turret, BoxMesh(n + "_Turret", d.turretSize), NamedMaterial("Armour", {0.35f, 0.4f, 0.25f, 1}));

  const Vector3 cannonAt{0, 0.05f, d.turretSize.z / 2};
  GameObject* cannon = Child("Cannon_Base", turret, cannonAt);
  parts.cannon(*cannon);
  parts.fire(*cannon)->reloadTime = d.reloadTime;
  GameObject* barrel = Child("Barrel_Base", cannon);
  barrel->AddComponent<vehicle::Barrel_Control_CS>();
  GameObject* tube = Child("Barrel", barrel, {0, 0, d.gunLength / 2});
  Draw(tube, BoxMesh(n + "_Barrel", {0.18f, 0.18f, d.gunLength}), NamedMaterial("Armour", {}));
  GameObject* muzzle = Child("Muzzle", barrel, {0, 0, d.gunLength});
  vehicle::Fire_Spawn_CS* spawn = parts.muzzle(*muzzle);
  spawn->firePrefab = TemplateNamed(engine, kMuzzleFlashTemplate);
  spawn->bulletPrefab = TemplateNamed(engine, (parts.prefix + kShellTemplate).c_str());
  spawn->attackForce = d.attackForce;
  spawn->bulletVelocity = d.bulletVelocity;

  // A hidden plate on the mantlet takes shells at less than full force.
  GameObject* armour = Child("Armor_Collider", turret, {0, 0, d.turretSize.z / 2 + 0.05f});
  armour->SetLayer(vehicle::kHullLayer);
  armour->AddComponent<engine::BoxCollider>()->size = {d.turretSize.x * 0.6f, d.turretSize.y, 0.1f};
  armour->AddComponent<vehicle::Armor_Collider_CS>()->damageMultiplier = 0.8f;

  // The orbit camera rides on its pivot's X axis, behind the tank, looking ahead; the gun
  // sight sits on the turret. Both leave AI tanks at their first frame. The pivot sits high
  // and the camera well back, so the player's own hull does not hide a target straight ahead.
  // The sight sits over the gun's trunnion and sees nothing nearer than just past the muzzle:
  // the barrel (however raised or recoiled), the hull and the tracks are all nearer, so the own
  // tank never shows, and the own muzzle puff shows small, from behind.
  GameObject* pivot = Child("Camera_Pivot", hull, {0, 3.0f, 0}, {0, 90, 0});  // its X axis points back
  aim->cameraRotateScript = parts.cameraRotate(*pivot);
  engine::Camera* orbit = AddCamera("Main_Camera", pivot, {12, 0, 0}, {0, -90, 0});
  orbit->gameObject().AddComponent<engine::AudioListener>();
  parts.cameraZoom(orbit->gameObject());
  engine::Camera* sight = AddCamera("Gun_Camera", turret, cannonAt + Vector3(0, 0.3f, 0), {});
  sight->nearClipPlane = d.gunLength + 0.3f;
  vehicle::GunCamera_Control_CS* gunCamera = parts.gunCamera(sight->gameObject());
  gunCamera->mainCamera = orbit;
  aim->gunCameraScript = gunCamera;
}


GameObject* BuildRoot(engine::Engine& engine, const TankDesign& d, const TankParts& parts) {
  GameObject* root = GameObject::Create(parts.prefix + d.name);
  parts.identity(*root);
  vehicle::Damage_Core* damage = parts.damage(*root);
  damage->durability = d.durability;
  damage->destroyedPrefab = TemplateNamed(engine, kWreckTemplate);
  damage->dyingPrefab = TemplateNamed(engine, kSmokeTemplate);
  damage->textPrefab = TemplateNamed(engine, "Damage_Text");
  return root;
}

GameObject* BuildHull(GameObject* root, const TankDesign& d, engine::Rigidbody*& body, const TankParts& parts) {
  GameObject* hull = Child("MainBody", root);
  hull->SetLayer(vehicle::kHullLayer);
  body = AddBody(hull, d.hullMass);
  hull->AddComponent<engine::BoxCollider>()->size = d.hullSize;
  Draw(hull, BoxMesh(d.name + "_Hull", d.hullSize), NamedMaterial("Armour", {0.35f, 0.4f, 0.25f, 1}));
  parts.hull(*hull);
  return hull;
}

}  // namespace

std::shared_ptr<engine::Template> BuildTank(engine::Engine& engine, const TankDesign& d, const TankParts& parts) {
  auto roots = engine.BuildDormant([&] {
    GameObject* root = BuildRoot(engine, d, parts);
    engine::Rigidbody* body = nullptr;
    GameObject* hull = BuildHull(root, d, body, parts);
    parts.drive(*hull)->maxSpeed = d.maxSpeed;
    auto* culling = hull->AddComponent<vehicle::Culling_Control_CS>();
    BuildRunningGear(hull, body, d.name, culling, parts);
    BuildUpperParts(engine, hull, d, parts);
  });
  return Register(engine, parts.prefix + d.name, std::move(roots));
}

std::shared_ptr<engine::Template> BuildSimpleTank(engine::Engine& engine, const TankDesign& d) {
  auto roots = engine.BuildDormant([&] {
    const TankParts& parts = SinglePlayerParts();
    GameObject* root = BuildRoot(engine, d, parts);
    engine::Rigidbody* body = nullptr;
    GameObject* hull = BuildHull(root, d, body, parts);
    // Slides on its belly: no grip to fight the direct moves.
    auto* drive = hull->AddComponent<battle::Simple_Control_CS>();
    drive->maxSpeed = d.maxSpeed;
    drive->footColliders.push_back(hull->GetComponent<engine::BoxCollider>());
    AddEngineSound(hull, true);
    BuildUpperParts(engine, hull, d, parts);
  });
  return Register(engine, d.name, std::move(roots));
}

void BuildShell(engine::Engine& engine, const TankParts& parts) {
  const std::string impact = parts.prefix + kImpactTemplate;
  Register(engine, impact, engine.BuildDormant([&] {
             GameObject* effect = GameObject::Create(impact);
             parts.moving(*effect);
             parts.impact(*effect);
             AddBurst(effect, {0.9f, 0.6f, 0.2f, 1}, 4, 30, 2, false, 1);
           }));
  const std::string name = parts.prefix + kShellTemplate;
  Register(engine, name, engine.BuildDormant([&] {
             GameObject* shell = GameObject::Create(name);
             parts.moving(*shell);
             AddBody(shell, 10);
             shell->AddComponent<engine::SphereCollider>()->radius = 0.1f;
             parts.shell(*shell)->brokenObject = TemplateNamed(engine, impact.c_str());
             Draw(shell, BoxMesh("Shell", {0.1f, 0.1f, 0.4f}), NamedMaterial("Brass", {0.8f, 0.6f, 0.2f, 1}));
             auto* trail = Child("Trail", shell)->AddComponent<engine::TrailRenderer>();
             trail->time = 0.2f;
             trail->startWidth = 0.1f;
           }));
}

void BuildEffects(engine::Engine& engine) {
  auto burst = [&](const char* name, const engine::Color& color, float speed, int count, float life, bool loop,
                   float size) {
    Register(engine, name,
             engine.BuildDormant([&] { AddBurst(GameObject::Create(name), color, speed, count, life, loop, size); }));
  };
  // The muzzle puff is small, thin and short, so the gunner still sees what the shell hits.
  burst(kMuzzleFlashTemplate, {0.85f, 0.8f, 0.7f, 0.3f}, 4, 10, 0.6f, false, 0.35f);
  burst(kWreckTemplate, {1, 0.4f, 0.1f, 1}, 8, 80, 3, false, 1);
  burst(kSmokeTemplate, {0.2f, 0.2f, 0.2f, 1}, 1.5f, 60, 0, true, 1);

  BuildShell(engine, SinglePlayerParts());

  Register(engine, kBrokenCrateTemplate, engine.BuildDormant([&] {
             GameObject* pieces = GameObject::Create(kBrokenCrateTemplate);
             for (int i = 0; i < 4; ++i) {
               GameObject* piece = Child("Piece_" + std::to_string(i), pieces,
                                         {float(i % 2) - 0.5f, 0.25f + 0.5f * float(i / 2), 0});
               AddBody(piece, 20);
               piece->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
               Draw(piece, BoxMesh("Crate_Piece", {0.5f, 0.5f, 0.5f}), NamedMaterial("Wood", {0.6f, 0.45f, 0.25f, 1}));
             }
             pieces->AddComponent<battle::Delete_Timer_CS>()->lifeTime = 6;
           }));

  Register(engine, "Damage_Text", engine.BuildDormant([&] {
             GameObject* text = GameObject::Create("Damage_Text");
             text->AddComponent<engine::RectTransform>()->sizeDelta = {200, 40};
             auto* label = text->AddComponent<engine::Text>();
             label->fontSize = 24;
             label->alignment = engine::TextAnchor::MiddleCenter;
             text->AddComponent<vehicle::Damage_Display_CS>();
           }));
}

void RegisterBattleContent(engine::Engine& engine, const std::string& root) {
  engine::MeshLibrary::Register(BoxMesh("Unit_Box", {1, 1, 1}));
  NamedMaterial("Rock", {0.45f, 0.43f, 0.4f, 1});
  NamedMaterial("Concrete", {0.7f, 0.7f, 0.68f, 1});
  NamedMaterial("Wood", {0.6f, 0.45f, 0.25f, 1});
  BuildEffects(engine);
  BuildTank(engine, TankDesign{});
  TankDesign simple;
  simple.name = "Simple_Tank";
  BuildSimpleTank(engine, simple);
  engine.RegisterScene("proving_ground", root + "/scenes/proving_ground.json");
}

}  // namespace content::tank
