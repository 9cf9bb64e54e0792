/*
 * Plays a barrel's recoil as a routine that moves its local position once per frame. Fire clears
 * isReady and the routine sets it again at its end, so a shot in between starts no second recoil.
 */
#include "vehicle/barrel_control_cs.h"

#include <cmath>

#include "platform/core/time.h"

namespace vehicle {

void Barrel_Control_CS::Reflect(engine::TypeBuilder<Barrel_Control_CS>& t) {
  t.field("recoilTime", &Barrel_Control_CS::recoilTime)
      .field("returnTime", &Barrel_Control_CS::returnTime)
      .field("length", &Barrel_Control_CS::length)
      .field("isReady", &Barrel_Control_CS::isReady)
      .field("initialPos", &Barrel_Control_CS::initialPos)
      .field("currentPos", &Barrel_Control_CS::currentPos);
}

void Barrel_Control_CS::Awake() { initialPos = currentPos = transform().localPosition(); }

void Barrel_Control_CS::Fire() {
  if (!isReady) return;
  isReady = false;
  StartRoutine(Recoil_Brake());
}

engine::Routine Barrel_Control_CS::Recoil_Brake() {
  float count = 0;
  while (count < recoilTime) {
    // The quarter sine starts fast and eases out: halfway through recoilTime the barrel is already
    // 0.71 of length back.
    currentPos.z = initialPos.z - std::sin(count / recoilTime * HALF_PI) * length;
    transform().SetLocalPosition(currentPos);
    count += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  count = 0;
  while (count < returnTime) {
    currentPos.z = initialPos.z - std::sin(count / returnTime * HALF_PI + HALF_PI) * length;
    transform().SetLocalPosition(currentPos);
    count += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // The loop's last position falls short of the rest point, so it is set exactly.
  transform().SetLocalPosition(initialPos);
  isReady = true;
}

}  // namespace vehicle
