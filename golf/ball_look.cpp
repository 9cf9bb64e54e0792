/*
 * Reads the chosen shop item once and copies its colours to whichever of the two renderers this
 * object has.
 */
#include "golf/ball_look.h"

#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "services/character_shop.h"

namespace golf {

void BallLook::Start() {
  const Veltro::ShopItem& look = Veltro::CharacterShop::Chosen(Veltro::ShopKind::BallLook);
  if (look.price == 0) return;
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = look.color;
  if (auto* trail = GetComponent<engine::TrailRenderer>()) {
    trail->startColor = look.accent;
    // The accent again at alpha 0, so the trail fades out along its length.
    trail->endColor = {look.accent.r, look.accent.g, look.accent.b, 0};
  }
}

}  // namespace golf
