// What the player owns and wears from the shop, kept in the stored
// preferences: "VELTRO_OWNED_<item>" (1 once bought) and "VELTRO_BALL_LOOK" /
// "VELTRO_TANK_PAINT" (the chosen item's id). Coins go through CoinManager.
#pragma once

#include <string_view>

#include "services/shop_items.h"

namespace Veltro {

enum class ShopResult { Bought, Chosen, TooExpensive, NoCoinKeeper, Unknown };

class CharacterShop {
 public:
  static bool IsOwned(const ShopItem& item);
  // The chosen item of a kind; the free one when nothing (or nothing known) is stored.
  static const ShopItem& Chosen(ShopKind kind);
  static bool IsChosen(const ShopItem& item) { return &Chosen(item.kind) == &item; }
  // An owned item is chosen without paying again; otherwise the price is taken
  // once, and only when the balance covers it.
  static ShopResult Select(std::string_view id);
};

}  // namespace Veltro
