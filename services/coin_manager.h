// CoinManager: the process-wide coin balance, kept in the stored preferences
// under "VELTRO_COINS". The reward screen adds coins; purchases remove them.
#pragma once

#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "services/service.h"

namespace Veltro {

class CoinManager : public Service<CoinManager> {
 public:
  static constexpr const char* kCoinsKey = "VELTRO_COINS";

  // Balance used while nothing is stored yet.
  int initialCoins = 0;

  // (new balance), after every change.
  static inline engine::Event<int> CoinsUpdated;

  static void Reflect(engine::TypeBuilder<CoinManager>& t) {
    t.field("initialCoins", &CoinManager::initialCoins).field("Coins", &CoinManager::coins_);
  }

  int Coins() const { return coins_; }

  void Awake() override { ClaimInstance(); }
  void Start() override {
    if (isInstance()) Reset();
  }

  void AddCoins(int amount);
  // No lower bound: the balance may go negative.
  void RemoveCoins(int amount);
  void Reset();

 private:
  void Store();
  int coins_ = 0;
};

}  // namespace Veltro
