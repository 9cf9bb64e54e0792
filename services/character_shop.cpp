/*
 * Ownership and choice are stored under separate keys. Select writes both, paying through
 * CoinManager for an item not yet owned, while Chosen checks the stored choice again on each read.
 */
#include "services/character_shop.h"

#include <string>

#include "platform/prefs/player_prefs.h"
#include "services/coin_manager.h"

namespace Veltro {

namespace {

std::string OwnedKey(const ShopItem& item) { return "VELTRO_OWNED_" + std::string(item.id); }
const char* ChosenKey(ShopKind kind) { return kind == ShopKind::BallLook ? "VELTRO_BALL_LOOK" : "VELTRO_TANK_PAINT"; }

}  // namespace

bool CharacterShop::IsOwned(const ShopItem& item) {
  return item.price == 0 || engine::PlayerPrefs().GetInt(OwnedKey(item), 0) == 1;
}

const ShopItem& CharacterShop::Chosen(ShopKind kind) {
  const ShopItem* stored = FindShopItem(engine::PlayerPrefs().GetString(ChosenKey(kind)));
  // A stored id counts only if it is known, of this kind and owned; otherwise the kind's first
  // item stands in. IsChosen compares addresses, so this must return the table's own entry, not a
  // copy.
  return stored && stored->kind == kind && IsOwned(*stored) ? *stored : ShopItems(kind).front();
}

ShopResult CharacterShop::Select(std::string_view id) {
  const ShopItem* item = FindShopItem(id);
  if (!item) return ShopResult::Unknown;
  ShopResult result = ShopResult::Chosen;
  // Each refusal returns before anything is written: with a price of 100 and a balance of 80,
  // coins and choice stay as they were.
  if (!IsOwned(*item)) {
    CoinManager* coins = CoinManager::Instance();
    if (!coins) return ShopResult::NoCoinKeeper;
    // RemoveCoins itself has no lower bound.
    if (coins->Coins() < item->price) return ShopResult::TooExpensive;
    coins->RemoveCoins(item->price);
    engine::PlayerPrefs().SetInt(OwnedKey(*item), 1);
    result = ShopResult::Bought;
  }
  engine::PlayerPrefs().SetString(ChosenKey(item->kind), item->id);
  return result;
}

}  // namespace Veltro
