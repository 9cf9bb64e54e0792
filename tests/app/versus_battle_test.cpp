// The networked battle played by real processes over ENet on 127.0.0.1, driven
// by scripted input, on the scene versus_duel: the first client holds its
// trigger with its quick-loading gun on the second client's tank, which is
// destroyed by damage and so ends the battle (a goal of one point).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/app/veltro_process.h"
#include "tests/app/versus_dump.h"

namespace {

using apptest::FindAll;
using apptest::Found;
using apptest::Host;
using apptest::ReadDump;
using apptest::TempPath;
using apptest::VeltroProcess;
using nlohmann::json;

const std::string& kRun = apptest::kVersusRun;

// A tank's root stays where its slot spawned it, so a tank is known by its slot.
std::map<std::string, std::pair<double, double>> SlotPlaces(const json& dump) {
  std::map<std::string, std::pair<double, double>> places;
  for (const Found& s : FindAll(dump, "Versus_Spawner_CS"))
    places[s.object["name"]] = {s.position[0].get<double>(), s.position[2].get<double>()};
  return places;
}
std::string SlotAt(const json& dump, const json& position, double within = 0.5) {
  for (const auto& [name, at] : SlotPlaces(dump))
    if (std::hypot(position[0].get<double>() - at.first, position[2].get<double>() - at.second) < within) return name;
  return "";
}

std::string NearestSlot(const json& dump, const json& position) {
  std::string nearest;
  double best = 1e9;
  for (const auto& [name, at] : SlotPlaces(dump)) {
    const double d = std::hypot(position[0].get<double>() - at.first, position[2].get<double>() - at.second);
    if (d < best) best = d, nearest = name;
  }
  return nearest;
}

struct Tank {
  bool wreck = false;           // its root is tagged "Finish"
  bool cameraRig = false;       // the orbit camera is still on it
  std::string path;
};
// Every tank on one machine by its slot; the camera rig and the wreck state read from the tree.
std::map<std::string, Tank> Tanks(const json& dump) {
  std::map<std::string, Tank> tanks;
  std::map<std::string, std::string> slotOfPath;
  for (const Found& id : FindAll(dump, "Versus_ID_Control_CS")) {
    const std::string slot = SlotAt(dump, id.position);
    Tank& t = tanks[slot.empty() ? "(no slot) " + id.object["path"].get<std::string>() : slot];
    t.wreck = id.object["tag"] == "Finish";
    t.path = id.object["path"];
  }
  // The camera rig by the hull it rides on: its pivot sits above the hull, which is near its own root.
  for (const Found& pivot : FindAll(dump, "Versus_Camera_Rotate_CS")) {
    const std::string slot = NearestSlot(dump, pivot.position);
    if (tanks.count(slot)) tanks[slot].cameraRig = true;
  }
  return tanks;
}

int CountNamed(const json& dump, const std::string& name) {
  int n = 0;
  for (const auto& o : dump["objects"]) n += o["name"] == name;
  return n;
}
// Muzzle flashes within reach of a slot's tank (its barrel points away from the root).
int FlashesNear(const json& dump, const std::string& slot) {
  const auto at = SlotPlaces(dump).at(slot);
  int n = 0;
  for (const auto& o : dump["objects"])
    if (o["name"] == "Muzzle_Flash" &&
        std::hypot(o["position"][0].get<double>() - at.first, o["position"][2].get<double>() - at.second) < 9)
      ++n;
  return n;
}
json Controller(const json& dump) { return FindAll(dump, "Versus_Game_Controller_CS").at(0).component; }
std::string LargeText(const json& dump) {
  for (const auto& o : dump["objects"])
    if (o["name"] == "Large_Text")
      for (const auto& c : o["components"])
        if (c["type"] == "Text") return c["text"];
  return "";
}

std::string Script(const std::string& name, const std::string& lines) {
  const std::string path = TempPath(name);
  std::ofstream(path) << lines;
  return path;
}

TEST(VersusBattle, TwoClientsPlayTheDuelToItsEndAndEveryMachineAgrees) {
  const std::string h = TempPath("duel_h.json"), a = TempPath("duel_a.json"), b = TempPath("duel_b.json"),
                    e = TempPath("duel_e.json"), c = TempPath("duel_c.json");
  // The first client holds the trigger: a tap every 0.05 s fires whenever its 0.3 s reload allows,
  // so a 0.6 s muzzle flash of its gun is alive on every machine at any moment.
  std::string trigger;
  for (int i = 20; i < 1800; ++i) trigger += std::to_string(i / 20.0) + " tap Aim_Press\n";
  const std::string aScript = Script("duel_a.txt", trigger);
  const std::string eScript = Script("duel_e.txt", "2.5 tap Aim_Press\n");

  // Each machine also lists the sounds it played.
  const auto sounds = [](const std::string& name) { return TempPath("duel_" + name + "_sounds.txt"); };
  VeltroProcess host("host", "versus --scene versus_duel --host --port 0 --seconds 24" + kRun + "--dump " + h +
                                 " --sound-log " + sounds("host"));
  const std::string port = Host(host);
  ASSERT_FALSE(port.empty()) << host.output();
  const std::string join = "versus --join 127.0.0.1:" + port;
  // Slots go to connections in the order they become ready (have loaded the scene): A the gunner,
  // B its target, then the others. So each one starts once the one before is ready.
  VeltroProcess clientA("a", join + " --seconds 90 --input " + aScript + kRun + "--dump " + a + " --sound-log " + sounds("a"));
  ASSERT_FALSE(host.WaitFor("Connection 1 \\(.*\\) is ready").empty()) << host.output() << clientA.output();
  VeltroProcess clientB("b", join + " --seconds 90" + kRun + "--dump " + b + " --sound-log " + sounds("b"));
  ASSERT_FALSE(host.WaitFor("Connection 2 \\(.*\\) is ready").empty()) << host.output() << clientB.output();

  // E hears the host 300 ms late, fires once and leaves mid-battle: its reload starts at
  // once, before the host's answer (and the muzzle flash with it) can have come back.
  VeltroProcess clientE("e", join + " --net-sim 300ms,0ms,0% --seconds 2.6 --input " + eScript + kRun + "--dump " + e);
  ASSERT_EQ(clientE.Wait(60), 0) << clientE.output();
  {
    const json dump = ReadDump(e);
    const auto tanks = Tanks(dump);
    ASSERT_TRUE(tanks.count("Client_Player_3")) << "E's tank had arrived before its shot";
    int own = 0;
    for (const Found& f : FindAll(dump, "Versus_Fire_Control_CS"))
      if (NearestSlot(dump, f.position) == "Client_Player_3") {
        ++own;
        EXPECT_FALSE(f.component["isReady"].get<bool>()) << "the reload started with the shot";
      }
    EXPECT_EQ(own, 1);
    for (const Found& timer : FindAll(dump, "Image"))
      if (timer.object["name"] == "Timer") {
        EXPECT_TRUE(timer.component["enabled"].get<bool>()) << "the reload dial shows";
      }
    EXPECT_EQ(FlashesNear(dump, "Client_Player_3"), 0) << "the firing effects come with the host's answer";
  }
  ASSERT_FALSE(host.WaitFor("Connection 3 \\(.*\\) left").empty()) << host.output();

  // Clients look in and leave until one has seen the end; the next one joins after it.
  bool ended = false;
  for (int tries = 0; tries < 20 && !ended; ++tries) {
    VeltroProcess look("look", join + " --seconds 1" + kRun + "--dump " + c);
    ASSERT_EQ(look.Wait(60), 0) << look.output();
    ended = Controller(ReadDump(c))["isFinished"].get<bool>();
  }
  ASSERT_TRUE(ended) << "the battle did not end in time";
  VeltroProcess clientC("late", join + " --seconds 1" + kRun + "--dump " + c);
  ASSERT_EQ(clientC.Wait(60), 0) << clientC.output();
  const json late = ReadDump(c);

  ASSERT_EQ(host.Wait(90), 0) << host.output();
  ASSERT_EQ(clientA.Wait(30), 0) << clientA.output();
  ASSERT_EQ(clientB.Wait(30), 0) << clientB.output();
  const json hostDump = ReadDump(h);
  const json hostController = Controller(hostDump);
  ASSERT_TRUE(hostController["isFinished"].get<bool>());
  const int hostPoints = hostController["enemyKilledCount"], clientPoints = hostController["friendKilledCount"];
  EXPECT_EQ(hostPoints + clientPoints, 1) << "the one point that ended it, nothing for the clients that left";
  EXPECT_EQ(LargeText(late), hostPoints > clientPoints ? "Host Team Won" : "Client Team Won");

  const auto hostTanks = Tanks(hostDump);
  EXPECT_FALSE(hostTanks.count("Client_Player_3")) << "the leavers' tanks went with them";
  std::set<std::string> hostSlots, hostWrecks;
  for (const auto& [slot, t] : hostTanks) {
    hostSlots.insert(slot);
    if (t.wreck) hostWrecks.insert(slot);
  }
  EXPECT_TRUE(hostWrecks.count("Client_Player_2")) << "the gunner's target, destroyed by damage";
  std::map<std::string, int> scores;
  for (const Found& s : FindAll(hostDump, "Versus_Spawner_CS"))
    scores[s.object["name"]] = s.component["scoreKills"].get<int>() * 1000 + s.component["scoreKilled"].get<int>();
  EXPECT_EQ(scores.at("Client_Player_3"), 0) << "leaving counts nothing";

  const std::map<std::string, std::string> owners = {{"host", "Host_Player"}, {"a", "Client_Player_1"},
                                                     {"b", "Client_Player_2"}, {"late", ""}};
  for (const auto& [name, dump] : {std::pair{std::string("host"), hostDump}, std::pair{std::string("a"), ReadDump(a)},
                                   std::pair{std::string("b"), ReadDump(b)}, std::pair{std::string("late"), late}}) {
    SCOPED_TRACE(name);
    const json controller = Controller(dump);
    EXPECT_EQ(controller["friendKilledCount"], hostController["friendKilledCount"]);
    EXPECT_EQ(controller["enemyKilledCount"], hostController["enemyKilledCount"]);
    EXPECT_TRUE(controller["isFinished"].get<bool>());
    for (const Found& s : FindAll(dump, "Versus_Spawner_CS"))
      EXPECT_EQ(s.component["scoreKills"].get<int>() * 1000 + s.component["scoreKilled"].get<int>(),
                scores.at(s.object["name"])) << s.object["name"];
    const auto tanks = Tanks(dump);
    std::set<std::string> mine, wrecks, theirs;
    for (const auto& [slot, t] : tanks) {
      if (t.cameraRig) mine.insert(slot);
      if (t.wreck) wrecks.insert(slot);
      theirs.insert(slot);
    }
    EXPECT_EQ(theirs, hostSlots) << "the same tanks";
    // A late joiner too: a tank destroyed by damage is a wreck from its first frame there.
    EXPECT_EQ(wrecks, hostWrecks) << "the same wrecks";
    const std::string own = owners.at(name);
    EXPECT_EQ(mine, own.empty() ? std::set<std::string>{} : std::set<std::string>{own})
        << "only the own tank carries the camera rig";
    // One marker for each tank still in play: the leavers' and the wrecks' are gone.
    EXPECT_EQ(CountNamed(dump, "Position_Marker"), int(theirs.size() - wrecks.size()));
    if (name != "late") {
      // A still fires at the end: its shells are the host's, their flashes and hits are everywhere.
      EXPECT_GE(FlashesNear(dump, "Client_Player_1"), 1) << "the firing effects";
      EXPECT_GE(CountNamed(dump, "Versus_Impact"), 1) << "the server's shells hit and spawned their effect";
      // And they are heard where they show: the shots, the shells striking the target, its end.
      std::ifstream in(sounds(name));
      const std::string played((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const char* clip : {"Cannon_Shot", "Shell_Hit_Armour", "Tank_Explosion"})
        EXPECT_NE(played.find(clip), std::string::npos) << clip;
    }
  }
}

}  // namespace
