/*
 * Runs the versus screens and carries a host or join attempt through to the battle scene. Hosting
 * finishes within one call. Joining spans frames: Join starts a name lookup, then Update calls
 * FollowJoin, which connects, waits for the host's welcome and loads the host's scene. joining_ is
 * true for that whole stretch and blocks typing and further joins. While the join screen is up,
 * Look also refreshes the list of found hosts.
 */
#include "content/menu/versus_menu.h"

#include <algorithm>
#include <cctype>

#include "content/menu/join_address.h"
#include "content/menu/menu_controller.h"
#include "content/menu/versus_session_panel.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/net/enet_session.h"
#include "platform/net/net_system.h"

namespace menu {
namespace {

// Longest address the field takes (a host name may be long, a typing cat longer).
constexpr std::size_t kMaxTyped = 64;

// Covers every character a valid address can hold; others, spaces included, are dropped as they
// are typed.
bool Typable(unsigned char c) { return std::isalnum(c) || c == '.' || c == ':' || c == '-'; }

// Unscaled, so a changed time scale does not stretch or shorten the waits.
double Now() { return engine::Time::unscaledTimeAsDouble(); }

}  // namespace

VersusMenu::~VersusMenu() = default;

void VersusMenu::Say(engine::Text* where, const std::string& text) {
  if (where) where->text = text;
}

void VersusMenu::Awake() {
  // Back at the menu, this machine is in no game any more.
  net::NetSystem* net = net::NetSystem::Current();
  if (!net || (!net->serverActive() && !net->clientActive())) return;
  // The reason goes on the status line before Stop ends the session.
  if (net->hostLost()) Say(statusText.get(), net->hostLostReason());
  // Drops the callback set by Connect, which would otherwise load the menu again.
  net->onHostLost = nullptr;
  net->Stop();
}

void VersusMenu::OnEnable() { ShowJoinPanel(false); }

void VersusMenu::OnDisable() {
  // Only an unfinished join is cancelled. Host never sets joining_ and a successful join clears it
  // before loading the scene, so the session lives on when this menu goes away.
  if (joining_) FailJoin("");
  finder_.reset();
}

void VersusMenu::Back() {
  if (joinPanel && joinPanel->activeSelf()) {
    // An empty reason cancels without a message.
    if (joining_) FailJoin("");
    finder_.reset();
    ShowJoinPanel(false);
  } else if (auto* menu = gameObject().GetComponentInParent<MenuController>()) {
    menu->ShowPanel("main");
  }
}

void VersusMenu::ShowJoinPanel(bool join) {
  if (choicePanel) choicePanel->SetActive(!join);
  if (joinPanel) joinPanel->SetActive(join);
}

void VersusMenu::Host() {
  net::NetSystem* net = net::NetSystem::Current();
  if (!net) return;
  auto& engine = engine::Engine::Get();
  const std::string& scene = battleScene;
  // Checked before opening the port, so no session is started for a battle that cannot be loaded.
  if (!engine.IsSceneRegistered(scene)) {
    Say(statusText.get(), "The " + scene + " battle is not in this build.");
    return;
  }
  std::string error;
  auto hosted = net::HostOverEnet(*net, port, false, {}, error);
  // Another game on this machine has the port: any free one does, discovery tells joiners which.
  if (!hosted && port != 0) hosted = net::HostOverEnet(*net, 0, false, {}, error);
  if (!hosted) {
    Say(statusText.get(), "Cannot host: " + error + ".");
    engine::Log::Warning("Menu: cannot host: " + error + ".");
    return;
  }
  if (!hosted->discovery)
    engine::Log::Warning("LAN discovery is off: port " + std::to_string(net::kDiscoveryPort) + " cannot be opened.");
  engine::Log::Info("Hosting " + scene + " on port " + std::to_string(hosted->port) + ".");
  // From here on hosted->port is used, not port, since the second attempt may have been given a
  // different one.
  finder_.reset();
  OpenSessionPanel("", hosted->port);
  engine.LoadScene(scene);
}

void VersusMenu::OpenJoin() {
  ShowJoinPanel(true);
  Say(joinMessage.get(), "");
  // Opening the screen again with a finder still running keeps its hosts and page.
  if (!finder_) {
    finder_ = std::make_unique<net::LanFinder>();
    page_ = 0;
    if (!finder_->Open(discoveryPort))
      engine::Log::Warning("Menu: LAN discovery cannot open a socket; type the host's address.");
    // Zero makes the next Look ask straight away instead of waiting out askSeconds.
    nextAsk_ = 0;
    ownAddresses_ = net::LocalAddresses();
  }
}

void VersusMenu::AddTyped(const std::string& characters) {
  for (unsigned char c : characters)
    if (Typable(c) && typed_.size() < kMaxTyped) typed_ += static_cast<char>(c);
}

void VersusMenu::Type(std::string key) {
  if (joining_) return;
  if (key == "del") {
    if (!typed_.empty()) typed_.pop_back();
  } else {
    AddTyped(key);
  }
  Say(joinMessage.get(), "");
}

void VersusMenu::JoinFound(int row) {
  // With 4 labels, row 2 of the second page (page_ 1) is host 1 * 4 + 2 = 6. Rows outside the page
  // or past the last host are ignored.
  const int at = page_ * static_cast<int>(hostLabels.size()) + row;
  if (row < 0 || row >= static_cast<int>(hostLabels.size()) || at >= static_cast<int>(found_.size()) || joining_)
    return;
  const net::FoundHost& h = found_[static_cast<std::size_t>(at)];
  // Goes through the typed text so that a picked host follows the same path as a typed one, and
  // the address line shows it.
  typed_ = h.address + ":" + std::to_string(h.port);
  Join();
}

void VersusMenu::Join() {
  if (joining_) return;
  net::NetSystem* net = net::NetSystem::Current();
  if (!net) return;
  std::string error;
  const auto address = ParseJoinAddress(typed_, error);
  if (!address) {
    Say(joinMessage.get(), error);
    return;
  }
  joinTarget_ = address->host + ":" + std::to_string(address->port);
  joinPort_ = address->port;
  // A name server may take seconds: the frames go on, showing that the join is under way.
  lookup_ = std::make_unique<net::HostLookup>(address->host, resolver);
  lookupDeadline_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                            std::chrono::duration<float>(joinSeconds));
  joining_ = true;
  engine::Log::Info("Joining " + joinTarget_ + ".");
  Say(joinMessage.get(), "Joining " + joinTarget_ + "...");
  // Runs once now, so a lookup that is already done connects without waiting for the next frame.
  FollowJoin();
}

void VersusMenu::Connect(std::uint32_t ipv4) {
  net::NetSystem* net = net::NetSystem::Current();
  std::string error;
  if (!net || !net::JoinOverEnet(*net, ipv4, joinPort_, {}, error)) return CannotStartJoin(error);
  // Once in the host's game, losing the host brings the menu back, which says so.
  net->onHostLost = [](const std::string&) {
    const net::NetSystem* n = net::NetSystem::Current();
    if (n && n->welcomed()) engine::Engine::Get().LoadScene("menu");
  };
}

void VersusMenu::CannotStartJoin(const std::string& error) {
  joining_ = false;
  Say(joinMessage.get(), "Cannot join " + joinTarget_ + ": " + error + ".");
}

// Ends a join at any stage: drops the lookup, clears the callback before stopping the network, and
// lets the player type again. An empty reason leaves the message line as it was.
void VersusMenu::FailJoin(const std::string& why) {
  joining_ = false;
  lookup_.reset();
  if (net::NetSystem* net = net::NetSystem::Current()) {
    net->onHostLost = nullptr;
    net->Stop();
  }
  if (why.empty()) return;
  engine::Log::Warning("Menu: cannot join " + joinTarget_ + ": " + why);
  Say(joinMessage.get(), "Cannot join " + joinTarget_ + ". " + why);
}

// One step of the join. While lookup_ is set it waits for the name; after that it watches the
// connection until the host welcomes this machine, the connection fails or time runs out.
void VersusMenu::FollowJoin() {
  if (lookup_) {
    if (!lookup_->done()) {
      if (std::chrono::steady_clock::now() > lookupDeadline_) FailJoin("Its name could not be looked up in time.");
      return;
    }
    // Both results are copied out before the lookup that holds them is destroyed.
    const std::optional<std::uint32_t> ipv4 = lookup_->address();
    const std::string error = lookup_->error();
    lookup_.reset();
    if (!ipv4) return CannotStartJoin(error);
    // The wait for an answer starts counting here, after the lookup: with joinSeconds at 5, a name
    // that took 4 seconds still leaves the host 5.
    joinStarted_ = Now();
    return Connect(*ipv4);
  }
  net::NetSystem* net = net::NetSystem::Current();
  if (!net || !net->clientActive()) return FailJoin("The game was stopped.");
  if (net->hostLost()) return FailJoin(net->hostLostReason());
  if (!net->welcomed()) {
    if (Now() - joinStarted_ > joinSeconds) FailJoin("No answer from the host.");
    return;
  }
  const std::string scene = net->hostScene();
  // The host chooses the scene, so it may name one this game lacks; that ends the connection too.
  if (!engine::Engine::Get().IsSceneRegistered(scene))
    return FailJoin("The host plays \"" + scene + "\", which this game does not have.");
  // Must be cleared before the scene changes, or OnDisable would take the join for unfinished and
  // stop the session.
  joining_ = false;
  finder_.reset();
  OpenSessionPanel(joinTarget_, 0);
  engine::Engine::Get().LoadScene(scene);
}

// Called before LoadScene so that the panel is already marked to survive the change of scene. A
// client passes the joined address and port 0, a host an empty string and its port.
void VersusMenu::OpenSessionPanel(const std::string& joined, int hostPort) {
  if (!sessionPanel) return;
  engine::GameObject* panel = engine::Instantiate(sessionPanel, {}, {});
  if (auto* p = panel ? panel->GetComponent<VersusSessionPanel>() : nullptr) {
    p->joined = joined;
    p->hostPort = hostPort;
  }
  engine::Engine::Get().DontDestroyOnLoad(panel);
}

void VersusMenu::Look() {
  if (!finder_) return;
  // Questions go out every askSeconds, but answers are collected each frame.
  if (Now() >= nextAsk_) {
    finder_->Ask();
    nextAsk_ = Now() + askSeconds;
  }
  finder_->Poll();
  found_ = finder_->hosts(std::chrono::duration_cast<net::LanFinder::Clock::duration>(
      std::chrono::duration<float>(forgetSeconds)));
  // A host on this machine answers on 127.0.0.1 and on its network address too: list it once,
  // by the address other machines use.
  std::erase_if(found_, [&](const net::FoundHost& h) {
    return h.address == "127.0.0.1" && std::any_of(found_.begin(), found_.end(), [&](const net::FoundHost& o) {
             return o.port == h.port && o.address != h.address &&
                    std::find(ownAddresses_.begin(), ownAddresses_.end(), o.address) != ownAddresses_.end();
           });
  });
  ShowPage();
}

// Rounds up: 9 hosts on 4 rows give (9 + 3) / 4 = 3 pages. An empty list still has one page, and
// the minimum of one row avoids dividing by zero when there are no labels.
int VersusMenu::pageCount() const {
  const int rows = std::max(1, static_cast<int>(hostLabels.size()));
  return std::max(1, (static_cast<int>(found_.size()) + rows - 1) / rows);
}

void VersusMenu::PreviousPage() {
  page_ = std::max(0, page_ - 1);
  ShowPage();
}

// Stops at the last page; there is no wrapping round.
void VersusMenu::NextPage() {
  page_ = std::min(pageCount() - 1, page_ + 1);
  ShowPage();
}

void VersusMenu::ShowPage() {
  // Hosts that leave may take the last page with them.
  page_ = std::min(page_, pageCount() - 1);
  const std::size_t first = static_cast<std::size_t>(page_) * hostLabels.size();
  for (std::size_t i = 0; i < hostLabels.size(); ++i) {
    engine::Text* label = hostLabels[i].get();
    if (!label) continue;
    const bool shown = first + i < found_.size();
    // The label's parent is the button, so hiding the parent removes the whole row.
    if (auto* button = label->transform().parent()) button->gameObject().SetActive(shown);
    if (!shown) continue;
    const net::FoundHost& h = found_[first + i];
    label->text = h.address + ":" + std::to_string(h.port) + "   " + std::to_string(h.players) +
                  (h.players == 1 ? " player, " : " players, ") + std::to_string(h.freeSlots) + " free";
  }
  const bool paged = pageCount() > 1;
  if (previousPage) previousPage->SetActive(paged);
  if (nextPage) nextPage->SetActive(paged);
  if (pageText) {
    pageText->gameObject().SetActive(paged);
    pageText->text = std::to_string(page_ + 1) + "/" + std::to_string(pageCount());
  }
  if (searchingText) searchingText->gameObject().SetActive(found_.empty());
}

void VersusMenu::Update() {
  // Comes before the panel check, so a join moves on even when the join screen is not showing. If
  // it has just succeeded, finder_ is gone and Look returns at once.
  if (joining_) FollowJoin();
  if (!joinPanel || !joinPanel->activeInHierarchy()) return;
  Look();
  engine::Input& input = engine::CurrentInput();
  input.WantText();
  if (!joining_) {
    AddTyped(input.inputString());
    if (input.GetKeyDown("Backspace") && !typed_.empty()) typed_.pop_back();
    if (input.GetKeyDown("Return")) Join();
  }
  // The underscore serves as a cursor and disappears while typing is blocked.
  if (addressText) addressText->text = typed_ + (joining_ ? "" : "_");
}

}  // namespace menu
