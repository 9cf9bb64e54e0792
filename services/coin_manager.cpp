/*
 * AddCoins and RemoveCoins change the balance in memory, then Store saves it before raising
 * CoinsUpdated. Reset only loads: it neither saves nor raises.
 */
#include "services/coin_manager.h"

#include <limits>

#include "platform/prefs/player_prefs.h"
#include "services/stored_number.h"

namespace Veltro {

void CoinManager::AddCoins(int amount) {
  coins_ = SaturatingAdd(coins_, amount);
  Store();
}

void CoinManager::RemoveCoins(int amount) {
  // The smallest int has no positive counterpart, so the largest is used instead of negating it.
  coins_ = SaturatingAdd(coins_, amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount);
  Store();
}

void CoinManager::Reset() {
  coins_ = engine::PlayerPrefs().HasKey(kCoinsKey) ? engine::PlayerPrefs().GetInt(kCoinsKey, initialCoins) : initialCoins;
}

void CoinManager::Store() {
  engine::PlayerPrefs().SetInt(kCoinsKey, coins_);
  CoinsUpdated.Raise(coins_);
}

}  // namespace Veltro
