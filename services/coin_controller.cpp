/*
 * Hovering, spinning and flying away are separate routines on one transform. Awake starts Bounce
 * and Spin; GoUp ends the hover through stop and starts FlyUp. Both vertical movements go through
 * MoveY. Spin does not look at stop, so the coin keeps turning as it flies.
 */
#include "services/coin_controller.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics2d/collider2d.h"
#include "services/coin_manager.h"

namespace Veltro {

using engine::Vector3;

void CoinController::Awake() {
  StartRoutine(Bounce());
  StartRoutine(Spin());
}

void CoinController::GoUp() {
  // Without this Bounce would go on writing y against FlyUp.
  stop = true;
  StartRoutine(FlyUp());
}

engine::Routine CoinController::Spin() {
  while (true) {
    transform().Rotate(Vector3(0, 2, 0));
    co_await engine::NextFrame{};
  }
}

engine::Routine CoinController::MoveY(float from, float to, float seconds, bool stoppable) {
  const double start = engine::Time::timeAsDouble();
  while (!(stoppable && stop)) {
    // The elapsed share of the move: 0.25 s into 0.5 s gives 0.5, halfway. Capping it at 1 below
    // makes a late frame land exactly on the target.
    const float f = float((engine::Time::timeAsDouble() - start) / seconds);
    const Vector3 p = transform().position();
    transform().SetPosition({p.x, from + (to - from) * (f < 1 ? f : 1), p.z});
    if (f >= 1) co_return;
    co_await engine::NextFrame{};
  }
}

engine::Routine CoinController::Bounce() {
  const float start = transform().position().y;
  while (!stop) {
    co_await MoveY(start, start + 0.5f, 0.5f, true);
    if (stop) break;
    co_await MoveY(start + 0.5f, start, 0.5f, true);
  }
}

engine::Routine CoinController::FlyUp() {
  const float y = transform().position().y;
  // Not stoppable, because GoUp has already set stop and MoveY would return without moving.
  co_await MoveY(y, y + 10, 0.5f, false);
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
  transform().SetPosition(Vector3::zero());
  if (CoinManager* keeper = CoinManager::Instance()) transform().SetParent(&keeper->transform());
  // Last: deactivating the object ends this routine.
  gameObject().SetActive(false);
}

}  // namespace Veltro
