// What the server accepts of a client's commands for its tank: shots no faster
// than the reload and from where the barrel can be, and drive rates within the
// drive's range. The tank identity's command bodies ask these before acting on
// a command that came over the network (the layer has already refused
// malformed ones and non-finite numbers).
#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/math/vector3.h"

namespace engine {
class Transform;
}

namespace versus {

class Versus_ID_Control_CS;

// Jitter can bring two shots a little closer together than the reload.
inline constexpr float kReloadTolerance = 0.25f;

// The shots of one tank that the server lets through.
class Fire_Request_Gate {
 public:
  // A shot requested at game time `now` from `distance` metres off the
  // server's hull: refused sooner than reloadTime − tolerance after the last
  // accepted one, or farther than the barrel's reach plus what the hull can
  // travel in lagSeconds at `speed`. Returns the reason for a refusal.
  std::optional<std::string_view> Refusal(double now, float reloadTime, float distance, float reach, float speed,
                                          float lagSeconds);

 private:
  double lastAccepted_ = -std::numeric_limits<double>::infinity();
};

// A published drive rate, within ±brakeTurnClamp.
float Clamped_Wheel_Rate(float rate, float brakeTurnClamp);

// The longest the chain from `hull` down to `muzzle` can reach, however the
// turret and cannon are turned: the sum of its links, plus the shell's offset.
float Barrel_Reach(const engine::Transform& hull, const engine::Transform& muzzle, float spawnOffset);

// The checks above for one command to `id`, logging a refusal in one line.
bool Accept_Fire(Versus_ID_Control_CS& id, Fire_Request_Gate& gate, const engine::Vector3& position);
// The two rates as the server stores them.
std::pair<float, float> Clamped_Wheel_Rates(const Versus_ID_Control_CS& id, float leftRate, float rightRate);

}  // namespace versus
