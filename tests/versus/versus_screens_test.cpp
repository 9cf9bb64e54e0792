// What every machine shows of the networked battle: team-coloured markers,
// the late joiner's result, the countdown on the right screens and the tank
// list's columns with the slots' synchronised scores.
#include "tests/versus/versus_fixture.h"

namespace versustest {
namespace {

// ASSERT_* works only in void functions, so the checks here are EXPECT_* and the caller must pass
// a tank that exists and has its marker script. The image sits on that script's game object.
engine::Image& markerImage(versus::Versus_ID_Control_CS* tank) {
  EXPECT_NE(tank, nullptr);
  EXPECT_TRUE(tank->markerScript);
  return *tank->markerScript->gameObject().GetComponent<engine::Image>();
}

TEST_F(VersusTest, MarkersShowTeamColoursFadePatrollingAITanksAndHideTheOwnTank) {
  LoadScene();
  StartHost();
  Frame(3);
  EXPECT_FALSE(markerImage(tankOf("Host_Player")).enabled()) << "this machine's own tank shows no marker";
  engine::Image& blue = markerImage(tankOf("Host_AI"));
  engine::Image& red = markerImage(tankOf("Client_AI"));
  EXPECT_TRUE(red.enabled());
  EXPECT_EQ(blue.color.b, 1);
  EXPECT_EQ(red.color.r, 1);
  EXPECT_EQ(red.color.a, 1) << "no brain reports patrolling: aiActionType 2";
  // Going from 2 to 0 stands for a patrolling AI. "red" refers to the live component, so after one
  // more frame the checks read the faded alpha without a new lookup.
  tankOf("Client_AI")->NetworkaiActionType(0);
  Frame();
  EXPECT_FLOAT_EQ(red.color.a, 0.3f);
  EXPECT_EQ(red.color.r, 1);
}

TEST_F(VersusTest, AJoinerAfterTheEndSeesWhoWonInsteadOfTheOpening) {
  // The host team needs strictly fewer losses to win: 1 against 3 gives it the battle, while 2
  // against 2 goes to the client team just as 3 against 1 does.
  struct Case {
    int friendKilled, enemyKilled;
    const char* shown;
  } cases[] = {{1, 3, "Host Team Won"}, {2, 2, "Client Team Won"}, {3, 1, "Client Team Won"}};
  LoadScene();
  auto& c = controller();
  for (const Case& k : cases) {
    c.friendKilledCount = k.friendKilled;
    c.enemyKilledCount = k.enemyKilled;
    // The fields are written directly, standing in for state that has already arrived. They must
    // be set before OnStartClient, which chooses the text from them.
    c.isFinished = true;
    c.OnStartClient();
    EXPECT_EQ(largeText(), k.shown) << k.friendKilled << " : " << k.enemyKilled;
  }
}

TEST_F(VersusTest, TheCountdownShowsWhereTheRemoteCallSaysSo) {
  LoadScene();
  StartHost();
  Frame(2);
  auto& slot = spawner("Host_Player");
  auto* picture = engine::GameObject::Find("Respawning")->GetComponent<engine::Image>();
  slot.UserCode_RpcStart_Display_Image(false);
  Frame();
  EXPECT_FALSE(picture->enabled()) << "a client player's countdown is not the host's to show";
  DestroyTank(tankOf("Host_Player"));
  Frame(2);
  EXPECT_TRUE(picture->enabled()) << "the host's own tank: the countdown shows on the host";
  // Long enough for the countdown to run out and the slot to bring its tank back. The tank is then
  // looked up afresh, since the earlier one was destroyed.
  Seconds(1.2);
  EXPECT_FALSE(picture->enabled());
  EXPECT_TRUE(tankOf("Host_Player")->isLocalPlayer()) << "the new tank is the host's player object again";
}

TEST_F(VersusTest, TheTankListPutsEveryOtherRelationshipInTheClientColumnAndFollowsTheScores) {
  LoadScene({{"Host_Player", true, 0}, {"Client_AI", false, 1}, {"Neutral_AI", false, 2}, {"Host_AI", false, 0}}, 9);
  StartHost();
  Frame(2);
  EXPECT_EQ(listColumn("Friend_Name"), (std::vector<std::string>{"Host_Player", "Host_AI"}));
  EXPECT_EQ(listColumn("Enemy_Name"), (std::vector<std::string>{"Client_AI", "Neutral_AI"}));
  EXPECT_EQ(controller().enemyList.size(), 1u) << "relationship 2 is in neither team list";
  DestroyTank(tankOf("Neutral_AI"));
  // A lost tank of relationship 2 counts for neither team, yet its own slot still scores the loss,
  // as the list shows below.
  EXPECT_EQ(controller().friendKilledCount + controller().enemyKilledCount, 0);
  controller().UserCode_RpcShow_Tank_List();
  Frame();
  // Rows keep the order of the names: Client_AI with 0 losses, then Neutral_AI with 1.
  EXPECT_EQ(listColumn("Enemy_Killed"), (std::vector<std::string>{"0", "1"}));
}

}  // namespace
}  // namespace versustest
