/*
 * Exercises the shop's static functions against a coin balance and choices kept in preferences. A
 * test first seeds the balance through Coins, then selects items by id and checks the result code,
 * the remaining coins, ownership and the item worn. NewRun replaces the engine but keeps the
 * preferences file, which is how the tests tell stored state from state in memory.
 */
#include "platform/prefs/player_prefs.h"
#include "services/character_shop.h"
#include "services/coin_manager.h"
#include "services_fixture.h"

namespace {

using servicestest::ServicesTest;
using Veltro::CharacterShop;
using Veltro::CoinManager;
using Veltro::ShopKind;
using Veltro::ShopResult;

class CharacterShopTest : public ServicesTest {
 protected:
  // The balance is written before the manager is spawned, because the manager takes its coins from
  // preferences. The frame lets it finish starting before a test buys anything.
  CoinManager* Coins(int balance) {
    engine::PlayerPrefs().SetInt(CoinManager::kCoinsKey, balance);
    CoinManager* coins = Spawn<CoinManager>("Coins").get();
    Frames(1);
    return coins;
  }
};

TEST_F(CharacterShopTest, CatalogueHasSixBallLooksAndFourPaintsEachWithOneFreeFirst) {
  for (auto [kind, count] : {std::pair{ShopKind::BallLook, 6u}, std::pair{ShopKind::TankPaint, 4u}}) {
    const auto items = Veltro::ShopItems(kind);
    ASSERT_EQ(items.size(), count);
    EXPECT_EQ(items.front().price, 0);
    for (std::size_t i = 1; i < items.size(); ++i) {
      EXPECT_GT(items[i].price, 0) << items[i].name;
      EXPECT_NE(items[i].color, items[i - 1].color) << items[i].name;  // looks tell apart
    }
    // Compares addresses, so Chosen must return a reference to the catalogue's own entry and not
    // to a copy.
    EXPECT_EQ(&CharacterShop::Chosen(kind), &items.front());
  }
}

TEST_F(CharacterShopTest, BuyingTakesThePriceOnceAndTheChoiceOutlivesTheRun) {
  CoinManager* coins = Coins(100);
  EXPECT_EQ(CharacterShop::Select("ball_lime"), ShopResult::Bought);  // 60
  EXPECT_EQ(coins->Coins(), 40);
  EXPECT_EQ(CharacterShop::Select("ball_classic"), ShopResult::Chosen);
  EXPECT_EQ(CharacterShop::Select("ball_lime"), ShopResult::Chosen);  // owned: free to wear again
  EXPECT_EQ(coins->Coins(), 40);

  NewRun();
  // Writes back the value just read, so a balance of 40 here means the purchase had reached
  // preferences before the first run ended.
  CoinManager* later = Coins(engine::PlayerPrefs().GetInt(CoinManager::kCoinsKey));
  EXPECT_EQ(later->Coins(), 40);
  EXPECT_EQ(CharacterShop::Chosen(ShopKind::BallLook).id, "ball_lime");
  EXPECT_TRUE(CharacterShop::IsOwned(*Veltro::FindShopItem("ball_lime")));
  EXPECT_EQ(CharacterShop::Chosen(ShopKind::TankPaint).id, "paint_olive");  // kinds are chosen apart
}

TEST_F(CharacterShopTest, WhatTheBalanceCannotCoverChangesNothing) {
  struct Case {
    int balance;
    const char* id;
  };
  // The paint costs 80, so 79 is one coin short. The negative balance must be refused in the same
  // way and left as it is, not raised to zero.
  for (const Case& c : {Case{0, "paint_desert"}, Case{79, "paint_desert"}, Case{-10, "ball_sunset"}}) {
    SCOPED_TRACE(c.id);
    NewRun();
    CoinManager* coins = Coins(c.balance);
    EXPECT_EQ(CharacterShop::Select(c.id), ShopResult::TooExpensive);
    EXPECT_EQ(coins->Coins(), c.balance);
    EXPECT_EQ(engine::PlayerPrefs().GetInt(CoinManager::kCoinsKey), c.balance);
    EXPECT_FALSE(CharacterShop::IsOwned(*Veltro::FindShopItem(c.id)));
    // A price of zero marks the free first item, so the refused item has not been put on either.
    EXPECT_EQ(CharacterShop::Chosen(Veltro::FindShopItem(c.id)->kind).price, 0);
  }
  // Exactly the price is enough.
  NewRun();
  CoinManager* coins = Coins(80);
  EXPECT_EQ(CharacterShop::Select("paint_desert"), ShopResult::Bought);
  EXPECT_EQ(coins->Coins(), 0);
}

TEST_F(CharacterShopTest, StoredChoicesThatAreUnknownOrUnpaidFallBackToTheFreeLook) {
  for (const char* stored : {"ball_gold", "", "paint_arctic", "ball_night"}) {
    SCOPED_TRACE(stored);
    engine::PlayerPrefs().SetString("VELTRO_BALL_LOOK", stored);  // ball_night was never bought
    // The loop spawns no CoinManager, so the fallback has to work from preferences and the
    // catalogue alone.
    EXPECT_EQ(CharacterShop::Chosen(ShopKind::BallLook).id, "ball_classic");
  }
  Coins(1000);
  EXPECT_EQ(CharacterShop::Select("no_such_item"), ShopResult::Unknown);
  EXPECT_EQ(CoinManager::Instance()->Coins(), 1000);
}

}  // namespace
