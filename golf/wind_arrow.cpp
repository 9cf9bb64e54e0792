#include "golf/wind_arrow.h"

#include <cmath>

#include "golf/game_manager.h"

namespace golf {

void WindArrow::Update() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const float wind = gm->windForce;
  if (body) body->SetLocalScale({gm->bodyXscale * std::fabs(wind), 1, 1});
  if (!head) return;
  if (wind == 0) {
    head->SetLocalScale(engine::Vector3::zero());
    return;
  }
  head->SetLocalScale(engine::Vector3::one());
  // Only on a change: playing the running state again would hold it at its first frame.
  const char* state = wind > 0 ? "WindLeft" : "WindRight";
  if (anim && !anim->IsInState(state)) anim->Play(state);
}

}  // namespace golf
