/*
 * Shows the state of the running session over the battle and offers the way out. Update checks on
 * every frame that a game is still on, but rebuilds the text only twice a second; Line reads it
 * afresh from the network system.
 */
#include "content/menu/versus_session_panel.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/net/lan_discovery.h"
#include "platform/net/net_system.h"

namespace menu {
namespace {

bool InGame(const net::NetSystem* net) { return net && (net->serverActive() || net->clientActive()); }

}  // namespace

std::string VersusSessionPanel::Line() const {
  const net::NetSystem* net = net::NetSystem::Current();
  if (!InGame(net)) return "";
  // A host is told apart by its active server; whatever else is in a game is a client.
  if (!net->serverActive()) return "Joined " + joined;
  std::string line = "Hosting on";
  const auto addresses = net::LocalAddresses();
  for (std::size_t i = 0; i < addresses.size(); ++i)
    line += (i ? ", " : " ") + addresses[i] + ":" + std::to_string(hostPort);
  std::string players;
  int count = 0;
  for (int id : net->connections()) {
    // A dedicated host's own connection is not a player, so it is left out of both list and count.
    if (id == net::kLocalConnection && net->dedicated()) continue;
    // count also places the commas: the first name gets none.
    players += std::string(count++ ? ", " : "") + (id == net::kLocalConnection ? "you" : net->connectionAddress(id));
  }
  return line + "\nPlayers (" + std::to_string(count) + " of " + std::to_string(net->maxPlayers) + "): " + players;
}

void VersusSessionPanel::Update() {
  if (!InGame(net::NetSystem::Current())) {
    engine::Engine::Get().Destroy(&gameObject());
    return;
  }
  // The players come and go at most a few times a second.
  const double now = engine::Time::unscaledTimeAsDouble();
  // nextRefresh_ starts at 0, so the first update fills the text immediately.
  if (now < nextRefresh_) return;
  nextRefresh_ = now + 0.5;
  if (infoText) infoText->text = Line();
}

void VersusSessionPanel::Leave() {
  if (net::NetSystem* net = net::NetSystem::Current(); InGame(net)) {
    engine::Log::Info(net->serverActive() ? "Left the game: stopped hosting." : "Left the game.");
    net->Stop();
  }
  // The panel is kept across scene loads, so loading the menu would not remove it.
  engine::Engine::Get().Destroy(&gameObject());
  engine::Engine::Get().LoadScene("menu");
}

}  // namespace menu
