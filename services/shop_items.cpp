/*
 * Holds the shop's fixed catalogue as a constant table and hands out views of it: the whole, the
 * run of one kind, or a single item by id. No item is copied, and the table lasts as long as the
 * program, so the spans and pointers stay valid.
 */
#include "services/shop_items.h"

#include <array>

namespace Veltro {

namespace {

// Kinds kept together: ShopItems(kind) hands out a slice of this table.
constexpr std::array kItems{
    ShopItem{"ball_classic", "Classic", ShopKind::BallLook, 0, {1, 1, 1, 1}, {1, 1, 1, 1}},
    ShopItem{"ball_sunset", "Sunset", ShopKind::BallLook, 40, {1, 0.55f, 0.15f, 1}, {1, 0.85f, 0.2f, 1}},
    ShopItem{"ball_lime", "Lime", ShopKind::BallLook, 60, {0.55f, 0.95f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}},
    ShopItem{"ball_ocean", "Ocean", ShopKind::BallLook, 90, {0.2f, 0.6f, 1, 1}, {0.3f, 0.95f, 1, 1}},
    ShopItem{"ball_ruby", "Ruby", ShopKind::BallLook, 150, {0.9f, 0.1f, 0.25f, 1}, {1, 0.4f, 0.6f, 1}},
    ShopItem{"ball_night", "Night", ShopKind::BallLook, 250, {0.3f, 0.2f, 0.5f, 1}, {0.75f, 0.45f, 1, 1}},
    ShopItem{"paint_olive", "Olive", ShopKind::TankPaint, 0, {0.35f, 0.4f, 0.25f, 1}, {0.35f, 0.4f, 0.25f, 1}},
    ShopItem{"paint_desert", "Desert", ShopKind::TankPaint, 80, {0.78f, 0.66f, 0.42f, 1}, {0.6f, 0.48f, 0.3f, 1}},
    ShopItem{"paint_arctic", "Arctic", ShopKind::TankPaint, 120, {0.9f, 0.92f, 0.95f, 1}, {0.55f, 0.6f, 0.66f, 1}},
    ShopItem{"paint_crimson", "Crimson", ShopKind::TankPaint, 200, {0.62f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 1}},
};

}  // namespace

std::span<const ShopItem> ShopItems() { return kItems; }

// Finds the first item of the kind, then the end of its run. TankPaint gives first = 6 and end =
// 10, a span of 4; a kind with no items gives an empty span.
std::span<const ShopItem> ShopItems(ShopKind kind) {
  std::size_t first = 0;
  while (first < kItems.size() && kItems[first].kind != kind) ++first;
  std::size_t end = first;
  while (end < kItems.size() && kItems[end].kind == kind) ++end;
  return std::span<const ShopItem>(kItems).subspan(first, end - first);
}

// Null means that no item has exactly this id, so callers must check.
const ShopItem* FindShopItem(std::string_view id) {
  for (const ShopItem& item : kItems)
    if (item.id == id) return &item;
  return nullptr;
}

}  // namespace Veltro
