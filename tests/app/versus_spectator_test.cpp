// A machine with no tank of its own in the networked battle (here a dedicated host) watches the
// field from the spectator camera, without the pictures only an own tank shows (the red hit
// warning, the reticle, the aiming marker, the reload rings); a client with its tank sees its
// tank's view alone. Real processes over ENet on 127.0.0.1, playing the scene `versus`.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "tests/app/versus_dump.h"

namespace {

using apptest::FindAll;
using apptest::ReadDump;
using apptest::TempPath;
using apptest::VeltroProcess;

// Whether the camera on the spectator's object is on, or null when the scene has no spectator.
nlohmann::json SpectatorShows(const nlohmann::json& dump) {
  for (const apptest::Found& f : FindAll(dump, "Spectator_Camera_CS"))
    for (const auto& c : f.object["components"])
      if (c["type"] == "Camera") return c["enabled"];
  return nullptr;
}

int ShownTankCameras(const nlohmann::json& dump) {
  int shown = 0;
  for (const apptest::Found& f : FindAll(dump, "Camera"))
    if (f.component["enabled"] == true && FindAll({{"objects", {f.object}}}, "Spectator_Camera_CS").empty()) ++shown;
  return shown;
}

bool PictureShown(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["path"] == "/Canvas_Images/" + name)
      for (const auto& c : o["components"])
        if (c["type"] == "Image") return c["enabled"];
  ADD_FAILURE() << "no picture " << name;
  return true;
}

TEST(VersusSpectator, ADedicatedHostWatchesTheFieldAndItsClientOnlyThroughItsOwnTank) {
  const std::string h = TempPath("spectator_host.json"), a = TempPath("spectator_client.json");
  VeltroProcess host("host", "versus --host --dedicated --port 0 --seconds 8" + apptest::kVersusRun + "--dump " + h);
  const std::string port = apptest::Host(host);
  ASSERT_FALSE(port.empty()) << host.output();
  // The client plays until the host leaves.
  VeltroProcess client("a", "versus --join 127.0.0.1:" + port + " --seconds 60" + apptest::kVersusRun + "--dump " + a);
  ASSERT_EQ(host.Wait(), 0) << host.output();
  ASSERT_EQ(client.Wait(), 0) << client.output();

  const nlohmann::json hostDump = ReadDump(h), clientDump = ReadDump(a);
  EXPECT_EQ(SpectatorShows(hostDump), true);
  EXPECT_EQ(ShownTankCameras(hostDump), 0);
  for (const char* picture : {"Warning", "Reticle", "Marker", "Loading", "Timer"})
    EXPECT_FALSE(PictureShown(hostDump, picture)) << picture << " shows on a machine without a tank of its own";

  ASSERT_FALSE(FindAll(clientDump, "Versus_ID_Control_CS").empty()) << client.output();
  EXPECT_EQ(SpectatorShows(clientDump), false) << "the own tank's view is not drawn over";
  EXPECT_EQ(ShownTankCameras(clientDump), 1);
}

}  // namespace
