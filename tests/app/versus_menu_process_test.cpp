// Versus played from the menu by separate processes over ENet on 127.0.0.1, each driven by
// touches on its own screen and typed text: one hosts from the menu, two join by the typed
// address; one client leaves by its Leave button, then the host leaves by its own, and the
// client still in the game is sent back to its menu with the reason on the status line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "content/menu/menu_controller.h"
#include "content/menu/versus_menu.h"
#include "content/menu/versus_session_panel.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tests/app/versus_dump.h"
#include "tests/support/game_session.h"

namespace {

using apptest::TempPath;
using apptest::VeltroProcess;

// Where a player touches each control on a 1280x720 screen, read from the menu itself.
std::map<std::string, std::string> Touches() {
  std::map<std::string, std::string> at;
  testsupport::SessionOptions o;
  o.scene = "menu";
  std::string error;
  auto session = testsupport::GameSession::Open(o, error);
  if (!session) return at;
  session->Frame();
  const auto centre = [&](const std::string& name, engine::GameObject* object) {
    if (!object) return;
    const engine::Rect r = object->GetComponent<engine::RectTransform>()->ScreenRect();
    at[name] = std::to_string(int(r.x + r.width / 2)) + " " + std::to_string(int(r.y + r.height / 2));
  };
  centre("versus", engine::GameObject::FindPath("/Canvas/Main/Versus"));
  engine::FindObjectOfType<menu::MenuController>()->ShowPanel("versus");
  centre("host", engine::GameObject::FindPath("/Canvas/Versus/Choice/Host"));
  centre("join", engine::GameObject::FindPath("/Canvas/Versus/Choice/Join"));
  auto* versus = engine::FindObjectOfType<menu::VersusMenu>();
  versus->OpenJoin();
  centre("go", engine::GameObject::FindPath("/Canvas/Versus/Join/Go"));
  // Laid over the menu for a frame, kept from removing itself outside a game.
  engine::GameObject* panel = engine::Instantiate(versus->sessionPanel, {}, {});
  panel->GetComponent<menu::VersusSessionPanel>()->SetEnabled(false);
  session->Frame();
  centre("leave", panel->transform().Find("Leave") ? &panel->transform().Find("Leave")->gameObject() : nullptr);
  return at;
}

std::string WriteScript(const std::string& name, const std::string& text) {
  const std::string path = TempPath("menu_" + name);
  std::ofstream(path) << text;
  return path;
}

std::string StatusLine(const std::string& dumpPath) {
  const nlohmann::json dump = apptest::ReadDump(dumpPath);
  for (const auto& o : dump.value("objects", nlohmann::json::array()))
    if (o["path"] == "/Canvas/Status")
      for (const auto& c : o["components"])
        if (c["type"] == "Text") return c["text"];
  return "(no status line)";
}

TEST(VersusFromTheMenu, AHostAndTwoClientsJoinByTypedAddressAndLeaveBackToTheirMenus) {
  auto at = Touches();
  for (const char* control : {"versus", "host", "join", "go", "leave"}) ASSERT_TRUE(at.count(control)) << control;
  const auto tap = [&](double t, const std::string& control) {
    return std::to_string(t) + " touch " + at[control] + "\n" + std::to_string(t + 0.1) + " release\n";
  };
  // A headless run steps the menu as fast as it can and keeps to the clock once in a game, so
  // the times after hosting or joining are seconds of the game.
  const std::string hostScript = tap(0.5, "versus") + tap(1.0, "host") + tap(16.0, "leave");
  VeltroProcess host("host", "run menu --headless --prefs :memory: --seconds 18 --input " +
                                 WriteScript("host.txt", hostScript));
  const std::string port = host.WaitFor("Hosting versus on port (\\d+)\\.");
  ASSERT_FALSE(port.empty()) << host.output();

  const std::string join = tap(0.5, "versus") + tap(1.0, "join") + "1.5 text 127.0.0.1:" + port + "\n" + tap(2.0, "go");
  const std::string b = TempPath("menu_b.json");
  VeltroProcess leaver("a", "run menu --headless --prefs :memory: --seconds 10 --input " +
                                WriteScript("a.txt", join + tap(7.0, "leave")));
  VeltroProcess stayer("b", "run menu --headless --prefs :memory: --seconds 26 --dump " + b + " --input " +
                                WriteScript("b.txt", join));
  ASSERT_EQ(leaver.Wait(), 0) << leaver.output();
  ASSERT_EQ(host.Wait(), 0) << host.output();
  ASSERT_EQ(stayer.Wait(), 0) << stayer.output();

  const std::string h = host.output(), a = leaver.output(), s = stayer.output();
  for (const auto* client : {&a, &s}) {
    EXPECT_NE(client->find("Joined the host as connection"), std::string::npos) << *client;
    EXPECT_NE(client->find("veltro: menu: "), std::string::npos) << "back at the menu: " << *client;
  }
  EXPECT_NE(h.find("Connection 1 ("), std::string::npos) << h;
  EXPECT_NE(h.find("Connection 2 ("), std::string::npos) << h;
  // The leaving client disconnected itself (not a time-out), before the host stopped.
  const auto left = h.find(") left: disconnected.");
  EXPECT_NE(left, std::string::npos) << h;
  EXPECT_LT(left, h.find("Left the game: stopped hosting.")) << h;
  EXPECT_NE(a.find("Left the game."), std::string::npos) << a;
  EXPECT_NE(h.find("veltro: menu: "), std::string::npos) << h;
  EXPECT_NE(s.find("The host has left the game."), std::string::npos) << s;
  EXPECT_EQ(StatusLine(b), "The host has left the game.");
  std::filesystem::remove(b);
}

}  // namespace
