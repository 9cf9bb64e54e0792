// The looks the shop sells for coins: ball looks for the golf game and paint
// schemes for the player's tank. The first of each kind is free and owned from
// the start. Read by the shop screen and by the golf ball and the battle's tank.
#pragma once

#include <span>
#include <string_view>

#include "platform/math/color.h"

namespace Veltro {

enum class ShopKind { BallLook, TankPaint };

struct ShopItem {
  std::string_view id;  // part of the stored keys; fixed here, never typed by a player
  std::string_view name;
  ShopKind kind;
  int price;
  engine::Color color;   // the ball's tint or the tank's armour
  engine::Color accent;  // the ball's trail; the paint's second tone on the turret
};

std::span<const ShopItem> ShopItems();
// The items of one kind, free one first.
std::span<const ShopItem> ShopItems(ShopKind kind);
const ShopItem* FindShopItem(std::string_view id);

}  // namespace Veltro
