#include "app/run_versus.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/run_scene.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/net/enet_session.h"
#include "platform/net/lan_discovery.h"
#include "platform/net/net_system.h"

namespace app {
namespace {

// How long a joining client waits for the host's answer.
constexpr double kJoinSeconds = 5;

int Find() {
  const auto hosts = net::FindHosts(2.0);
  if (hosts.empty()) std::printf("No hosts found on the local network.\n");
  for (const auto& h : hosts)
    std::printf("%s:%d  %d player%s, %d free slot%s\n", h.address.c_str(), h.port, h.players, h.players == 1 ? "" : "s",
                h.freeSlots, h.freeSlots == 1 ? "" : "s");
  return 0;
}

// The end-of-run lines of a networked run: one per connection, and what went over the wire.
std::string Net_Summary(const net::NetSystem& session) {
  std::string text;
  std::string lines = session.Summary();
  for (std::size_t start = 0; start < lines.size();) {
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    text += (text.empty() ? "" : "\n") + std::string("veltro: net: ") + lines.substr(start, end - start);
    start = end + 1;
  }
  const net::WireTotals wire = session.wireTotals();
  text += (text.empty() ? "" : "\n") + std::string("veltro: net: wire (ENet, UDP and IP headers) sent ") +
          std::to_string(wire.sentBytes) + " B in " + std::to_string(wire.sentDatagrams) + " datagrams, received " +
          std::to_string(wire.receivedBytes) + " B in " + std::to_string(wire.receivedDatagrams) + " datagrams";
  return text;
}

}  // namespace

int RunVersus(const VersusOptions& o, const RunWindowOpener& openWindow) {
  if (o.role == VersusOptions::Role::Find) return Find();
  net::NetConditions conditions;
  if (!o.netSim.empty()) {
    std::string error;
    auto parsed = net::ParseNetConditions(o.netSim, error);
    if (!parsed) {
      std::fprintf(stderr, "veltro: %s (see veltro --help)\n", error.c_str());
      return 2;
    }
    conditions = *parsed;
  }

  net::NetSystem* session = nullptr;
  RunHooks hooks;
  hooks.realTime = true;
  hooks.beforeScene = [&](engine::Engine& engine, std::string& scene) -> std::optional<std::string> {
    // The platform systems include an idle one; the menu uses the same.
    session = engine.GetSystem<net::NetSystem>();
    if (!session) session = engine.AddSystem(std::make_unique<net::NetSystem>());
    std::string error;
    if (o.role == VersusOptions::Role::Host) {
      const auto hosted = net::HostOverEnet(*session, o.port, o.dedicated, conditions, error);
      if (!hosted) return "cannot host: " + error;
      std::fprintf(stderr, "veltro: hosting %s on port %d%s\n", scene.c_str(), hosted->port,
                   o.dedicated ? " (dedicated)" : "");
      if (!hosted->discovery)
        std::fprintf(stderr, "veltro: LAN discovery is off: port %d cannot be opened\n", net::kDiscoveryPort);
      return std::nullopt;
    }
    const std::string target = o.joinHost + ":" + std::to_string(o.port);
    if (!net::JoinOverEnet(*session, o.joinHost, o.port, conditions, error)) return "cannot join " + target + ": " + error;
    if (!session->WaitForWelcome(kJoinSeconds, error)) return "cannot join " + target + ": " + error;
    // The client plays what the host plays. A name the host sends is never taken as a
    // path: a scene this game has not registered (another version's, or the host's file)
    // is played only from a file this client was given itself with --scene.
    if (engine.IsSceneRegistered(session->hostScene())) scene = session->hostScene();
    else if (engine.IsSceneRegistered(scene))
      return "cannot join " + target + ": the host plays a scene this game does not have ('" + session->hostScene() + "')";
    const bool headless = o.run.headless;
    session->onHostLost = [headless](const std::string&) {
      // Headless: the log line is the message, and the run ends. In a window the menu comes back.
      if (headless) engine::Application::Quit();
      else engine::Engine::Get().LoadScene("menu");
    };
    return std::nullopt;
  };
  // Taken when the game ends, just before the session stops: its peers are told then, not after
  // this machine has written its files, and the figures cover the game only.
  std::string summary;
  hooks.afterGame = [&] {
    if (!session) return;
    summary = Net_Summary(*session);
    session->Stop();
  };
  hooks.summary = [&] { return summary; };
  const int status = RunScene(o.run, openWindow, hooks);
  return status;
}

}  // namespace app
