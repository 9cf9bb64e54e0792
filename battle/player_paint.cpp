/*
 * Applies the chosen paint to the tank's renderers, children included, whose shared material is
 * named "Armour". The object name "Barrel" selects the accent colour, so renaming either the
 * material or the object changes what gets painted.
 */
#include "battle/player_paint.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "services/character_shop.h"

namespace battle {

void PaintPlayerTank(engine::GameObject& tank) {
  const Veltro::ShopItem& paint = Veltro::CharacterShop::Chosen(Veltro::ShopKind::TankPaint);
  if (paint.price == 0) return;
  std::vector<engine::Renderer*> renderers;
  tank.GetComponentsInChildren(renderers, true);
  for (engine::Renderer* r : renderers) {
    if (!r->sharedMaterial || r->sharedMaterial->name != "Armour") continue;
    r->material()->SetColor(r->gameObject().name() == "Barrel" ? paint.accent : paint.color);
  }
}

}  // namespace battle
