/*
 * Shows a hit tank's remaining durability as screen text that follows the hull and fades. Each hit
 * rewrites the one text and starts a fresh Display routine, and the shared displayingCount lets
 * the newest routine retire the older ones. Display asks Place every frame where the text goes and
 * whether it shows at all.
 */
#include "vehicle/damage_display_cs.h"

#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "vehicle/durability.h"
#include "vehicle/track_effects.h"

namespace vehicle {

void Damage_Display_CS::Reflect(engine::TypeBuilder<Damage_Display_CS>& t) {
  t.field("offset", &Damage_Display_CS::offset)
      .field("time", &Damage_Display_CS::time)
      .field("targetTransform", &Damage_Display_CS::targetTransform)
      .field("isPlayer", &Damage_Display_CS::isPlayer)
      .field("displayingCount", &Damage_Display_CS::displayingCount)
      .field("zoomScale", &Damage_Display_CS::zoomScale);
}

void Damage_Display_CS::Awake() {
  thisText = GetComponent<engine::Text>();
  if (thisText) thisText->SetEnabled(false);
}

void Damage_Display_CS::Get_Damage(float durability, float initialDurability) {
  if (!thisText) return;
  thisText->text = DurabilityText(durability, initialDurability);
  StartRoutine(Display());
}

bool Damage_Display_CS::Place() {
  engine::Camera* camera = engine::Camera::main();
  engine::Transform* hull = targetTransform.get();
  if (!camera || !hull) return false;
  const float h = VisibleHeight(engine::Vector3::Distance(hull->position(), camera->transform().position()), camera->fieldOfView);
  const engine::Vector3 p = camera->WorldToScreenPoint(hull->position());
  auto* rect = GetComponent<engine::RectTransform>();
  if (p.z > 0) {
    // The lift is inverse to h: at h = 10 the default offset of 256 raises the text by 5 / 10 *
    // 256 = 128.
    if (rect) rect->SetScreenPosition({p.x, p.y + (5 / h) * offset});
    transform().SetLocalScale(engine::Vector3::one());
    return true;
  }
  // With the hull behind the camera only the player's own text stays, at a fixed height and
  // enlarged by zoomScale.
  if (!isPlayer) return false;
  if (rect) rect->SetScreenPosition({p.x, 100});
  transform().SetLocalScale(zoomScale);
  return true;
}

engine::Routine Damage_Display_CS::Display() {
  float count = 0;
  const int run = ++displayingCount;
  engine::Color color = thisText->color;
  while (count < time) {
    // A later hit has raised the count past this run's number, so this run leaves without hiding
    // the text or resetting the count, which now belong to the newer run.
    if (run < displayingCount) co_return;
    if (!targetTransform || !thisText) break;
    thisText->SetEnabled(Place());
    color.a = engine::Mathf::Lerp(1, 0, count / time);
    thisText->color = color;
    count += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  displayingCount = 0;
  if (thisText) thisText->SetEnabled(false);
}

}  // namespace vehicle
