// Plays one seeded battle headless and prints how it went: the result, its length in game
// time and the player's kills. `--player active` plays through the virtual buttons the way
// a player at the touch screen does: lock the nearest enemy with the lock buttons, fire when
// loaded and on target, drive toward it and stop at fighting range, back out when stuck.
// `--player idle` touches nothing. bench/battle_play.sh runs both over many seeds.
//   battle_play --seed N [--player active|idle] [--seconds S] [--scene NAME] [--record FILE]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/platform_systems.h"
#include "app/run_scene.h"
#include "battle/game_controller_cs.h"
#include "battle/id_control_cs.h"
#include "battle/spawner_cs.h"
#include "content/content.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "vehicle/aim_rotation.h"
#include "vehicle/fire_control_cs.h"
#include "vehicle/tank_layers.h"
#include "vehicle/turret_control_cs.h"
#include "vehicle/wheel_control_cs.h"

namespace {

// The player's habits: where it stops to fight, how far it shoots, how quick its thumbs are.
constexpr float kFightingRange = 70;
constexpr float kFiringRange = 260;
constexpr float kOnTargetDegrees = 1.5f;
constexpr float kSteerDeadZoneDegrees = 12;
constexpr float kLockTapInterval = 0.3f;
constexpr float kStuckSeconds = 3;
constexpr float kBackOutSeconds = 2;

bool Destroyed(const engine::Transform* hull) {
  return !hull || hull->root()->gameObject().CompareTag("Finish");
}

class ActivePlayer {
 public:
  // With a file, every press is also written there as an input script, which `veltro run
  // --input FILE --fps 60 --seed N` replays to the same battle, in a window too.
  explicit ActivePlayer(std::FILE* record) : record_(record) {}

  // Called between frames: reads the screen's state, presses and releases virtual buttons.
  void Play(battle::Game_Controller_CS& controller) {
    const float now = engine::Time::time();
    vehicle::Wheel_Control_CS* drive = nullptr;
    vehicle::Turret_Control_CS* turret = nullptr;
    vehicle::Fire_Control_CS* gun = nullptr;
    engine::Transform* hull = nullptr;
    for (battle::ID_Control_CS* id : engine::FindObjectsOfType<battle::ID_Control_CS>()) {
      if (!id->isPlayer || !id->storedTankProp || Destroyed(id->storedTankProp->bodyTransform.get())) continue;
      hull = id->storedTankProp->bodyTransform.get();
      drive = id->GetComponentInChildren<vehicle::Wheel_Control_CS>();
      turret = id->GetComponentInChildren<vehicle::Turret_Control_CS>();
      gun = id->GetComponentInChildren<vehicle::Fire_Control_CS>();
    }
    if (!hull || !drive || !turret || !gun) {
      Hold("Left", false);
      Hold("Right", false);
      stuckFor_ = backOutUntil_ = 0;
      return;
    }

    engine::Transform* enemy = nullptr;
    float nearest = 1e9f;
    for (const auto& prop : controller.enemyList) {
      engine::Transform* t = prop ? prop->bodyTransform.get() : nullptr;
      if (Destroyed(t)) continue;
      const float d = (t->position() - hull->position()).magnitude();
      if (d < nearest) nearest = d, enemy = t;
    }
    if (!enemy) return;

    Lock(*turret, *enemy, now);
    const bool locked = turret->targetTransform.get() == enemy;
    if (locked && gun->isReady && nearest < kFiringRange && std::fabs(turret->targetAng) < kOnTargetDegrees &&
        LineClear(*turret, *enemy))
      Tap("Fire_Press");
    Drive(*drive, *hull, *enemy, nearest, now);
  }

 private:
  void Tap(const char* button) {
    engine::CurrentInput().SetButton(button, true);
    engine::CurrentInput().SetButton(button, false);
    Record("tap", button);
  }
  void Hold(const char* button, bool down) {
    bool& held = std::string_view(button) == "Left" ? left_ : right_;
    if (held == down) return;
    engine::CurrentInput().SetButton(button, down);
    Record(down ? "down" : "up", button);
    held = down;
  }
  // The script feeds an event at the first frame whose run time has reached it: half a frame
  // on from now is the next frame, the one that sees this press.
  void Record(const char* verb, const char* button) {
    if (record_)
      std::fprintf(record_, "%.4f %s %s\n", engine::Time::unscaledTimeAsDouble() + 0.5 * engine::Time::unscaledDeltaTime(),
                   verb, button);
  }

  // The lock buttons step round the enemies by bearing; tap toward the wanted one until it is locked.
  void Lock(const vehicle::Turret_Control_CS& turret, const engine::Transform& enemy, float now) {
    if (turret.targetTransform.get() == &enemy || now < nextLockTap_) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform& view = camera->transform();
    const float base = turret.isTracking ? vehicle::SignedBearing(view.InverseTransformPoint(turret.targetPos)) : 0;
    const float wanted = vehicle::SignedBearing(view.InverseTransformPoint(enemy.position()));
    Tap(wanted <= base ? "Lock_Left" : "Lock_Right");
    nextLockTap_ = now + kLockTapInterval;
  }

  // What the player sees down the gun: the target, or a rock in the way.
  static bool LineClear(const vehicle::Turret_Control_CS& turret, const engine::Transform& enemy) {
    engine::RaycastHit hit;
    const engine::Vector3 from = turret.transform().position() + turret.transform().up() * 1.0f;
    if (!engine::Physics::Linecast(from, turret.targetPos, hit, vehicle::kCastMaskWithoutWheels)) return true;
    return hit.transform() && hit.transform()->root() == enemy.root();
  }

  void Drive(const vehicle::Wheel_Control_CS& drive, const engine::Transform& hull,
             const engine::Transform& enemy, float distance, float now) {
    const float bearing = vehicle::SignedBearing(hull.InverseTransformPoint(enemy.position()));
    int speed = distance > kFightingRange && std::fabs(bearing) < 60 ? 1 : 0;
    float turn = std::fabs(bearing) > kSteerDeadZoneDegrees ? (bearing > 0 ? 1.0f : -1.0f) : 0.0f;

    // Pressed against a rock: back out turning, then try again.
    const engine::Rigidbody* body = drive.GetComponent<engine::Rigidbody>();
    const float moving = body ? body->velocity().magnitude() : 1.0f;
    if (speed > 0 && moving < 0.5f) stuckFor_ += engine::Time::deltaTime();
    else stuckFor_ = 0;
    if (stuckFor_ > kStuckSeconds) backOutUntil_ = now + kBackOutSeconds, stuckFor_ = 0;
    if (now < backOutUntil_) speed = -1, turn = 1;

    // "Up" and "Down" step the speed command a notch per press.
    const int current = int(std::lround(drive.vertical));
    if (speed > current) Tap("Up");
    else if (speed < current) Tap("Down");
    Hold("Left", turn < 0);
    Hold("Right", turn > 0);
  }

  std::FILE* record_;
  bool left_ = false, right_ = false;
  float nextLockTap_ = 0;
  float stuckFor_ = 0;
  float backOutUntil_ = 0;
};

int Usage() {
  std::fprintf(stderr, "usage: battle_play --seed N [--player active|idle] [--seconds S] [--scene NAME] [--record FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  std::string player = "active", scene = "battle", record;
  double seconds = 900;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return Usage();
    const std::string_view a = argv[i];
    const char* v = argv[i + 1];
    if (a == "--seed") seed = std::strtoull(v, nullptr, 10);
    else if (a == "--player") player = v;
    else if (a == "--seconds") seconds = std::atof(v);
    else if (a == "--scene") scene = v;
    else if (a == "--record") record = v;
    else return Usage();
  }
  if (player != "active" && player != "idle") return Usage();

  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
  engine::Application::SetContentRoot(app::FindContentRoot());
  engine::Screen::SetSize(1280, 720);
  engine::Rand::InitState(seed);
  engine::SetPlayerPrefs(std::make_unique<engine::Prefs>(":memory:"));
  engine.AddSystem(std::make_unique<engine::InputSystem>());
  app::AddPlatformSystems(engine);
  content::RegisterComponents();
  content::RegisterScenes(engine, engine::Application::contentRoot());
  if (auto error = engine.LoadSceneNow(scene)) {
    std::fprintf(stderr, "battle_play: %s\n", error->c_str());
    return 1;
  }
  auto* controller = engine::FindObjectOfType<battle::Game_Controller_CS>();
  if (!controller) {
    std::fprintf(stderr, "battle_play: scene '%s' has no Game_Controller_CS\n", scene.c_str());
    return 1;
  }

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> recordFile(record.empty() ? nullptr : std::fopen(record.c_str(), "w"),
                                                            &std::fclose);
  if (!record.empty() && !recordFile) {
    std::fprintf(stderr, "battle_play: cannot write %s\n", record.c_str());
    return 1;
  }
  ActivePlayer active(recordFile.get());
  while (!controller->isFinished && engine::Time::timeAsDouble() < seconds) {
    if (player == "active") active.Play(*controller);
    const int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
    engine.Frame(1.0 / fps);
  }

  int kills = 0, killed = 0;
  for (battle::Spawner_CS* spawner : engine::FindObjectsOfType<battle::Spawner_CS>(true))
    if (spawner->isPlayer) kills += spawner->scoreKills, killed += spawner->scoreKilled;
  const char* result = !controller->isFinished                                          ? "Unfinished"
                       : controller->friendKilledCount >= controller->requiredKillCount ? "Defeat"
                                                                                        : "Victory";
  std::printf("seed %llu %s: %s at %.1f s, player kills %d, player lost %d, points lost %d:%d of %d\n",
              static_cast<unsigned long long>(seed), player.c_str(), result, engine::Time::time(), kills, killed,
              controller->friendKilledCount, controller->enemyKilledCount, controller->requiredKillCount);
  return 0;
}
