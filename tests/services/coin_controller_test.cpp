/*
 * Follows one coin through its life: it bobs and spins, flies up when collected, then is parked
 * inactive under the coin manager.
 */
#include "services/coin_controller.h"

#include "services/coin_manager.h"
#include "services_fixture.h"

namespace {

using servicestest::ServicesTest;
using Veltro::CoinController;

using CoinControllerTest = ServicesTest;

TEST_F(CoinControllerTest, HoversSpinsThenFliesUpAndWaitsUnderTheKeeper) {
  // The manager must exist before the coin finishes its flight, because the coin becomes its
  // child.
  auto* keeper = Spawn<Veltro::CoinManager>("Coins").get();
  engine::GameObject* o = engine::GameObject::Create("Coin");
  o->transform().SetPosition({3, 1, 0});
  auto* coin = o->AddComponent<CoinController>();
  float highest = 1;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    highest = std::max(highest, coin->transform().position().y);
  }
  // One second of hovering peaks about half a unit above the starting height of 1.
  EXPECT_NEAR(highest, 1.5f, 0.05f);
  EXPECT_GT(coin->transform().eulerAngles().y, 0);

  const float y = coin->transform().position().y;
  coin->GoUp();
  Frames(8);
  EXPECT_GT(coin->transform().position().y, y + 5);
  // With the eight frames above this makes 20, about 0.67 s, by which time the flight is over.
  Frames(12);
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_EQ(coin->transform().parent(), &keeper->transform());
  EXPECT_EQ(coin->transform().position(), engine::Vector3::zero());
}

}  // namespace
