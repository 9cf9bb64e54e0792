// The menu's versus screens: "Versus" offers Host and Join. Host starts hosting at once and
// opens the networked battle (players join it while it runs); Join lists every host LAN discovery
// finds, a page of rows at a time, and takes a typed address, by keyboard or the on-screen keys
// (a host name is looked up beside the frames). When the menu comes back
// it ends whatever game this machine was in, saying why when the host left.
// Lives on the root of the menu's versus panel (content/templates/menu/versus_panel.json), whose
// buttons call it by message; MenuController shows and hides that panel.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/template.h"
#include "platform/core/type_builder.h"
#include "platform/net/host_lookup.h"
#include "platform/net/lan_discovery.h"
#include "platform/ui/text.h"

namespace menu {

class VersusMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> choicePanel;
  engine::Ref<engine::GameObject> joinPanel;
  engine::Ref<engine::Text> addressText;
  engine::Ref<engine::Text> joinMessage;
  engine::Ref<engine::Text> searchingText;
  // The labels of the found-host buttons, top first; a button shows only while it has a host.
  // More hosts than buttons go on further pages, turned by the page buttons.
  std::vector<engine::Ref<engine::Text>> hostLabels;
  engine::Ref<engine::GameObject> previousPage;
  engine::Ref<engine::GameObject> nextPage;
  engine::Ref<engine::Text> pageText;
  engine::Ref<engine::Text> statusText;
  // The Leave button and session line laid over the battle (VersusSessionPanel).
  engine::TemplateRef sessionPanel;
  // The networked battle a host opens.
  std::string battleScene = "versus";
  // The port a host listens on; when it is taken (another game on this machine) any free one.
  int port = 7777;
  // Where discovery asks, how often, and how long a silent host stays listed (seconds).
  int discoveryPort = net::kDiscoveryPort;
  float askSeconds = 2;
  float forgetSeconds = 5;
  // How long a join waits for the host's answer (the name lookup included).
  float joinSeconds = 5;
  // What looks a typed host name up, beside the frames (tests put in one that waits).
  net::HostResolver resolver = net::ResolveWithSystem;

  static void Reflect(engine::TypeBuilder<VersusMenu>& t) {
    t.field("choicePanel", &VersusMenu::choicePanel)
        .field("joinPanel", &VersusMenu::joinPanel)
        .field("addressText", &VersusMenu::addressText)
        .field("joinMessage", &VersusMenu::joinMessage)
        .field("searchingText", &VersusMenu::searchingText)
        .field("hostLabels", &VersusMenu::hostLabels)
        .field("previousPage", &VersusMenu::previousPage)
        .field("nextPage", &VersusMenu::nextPage)
        .field("pageText", &VersusMenu::pageText)
        .field("statusText", &VersusMenu::statusText)
        .field("sessionPanel", &VersusMenu::sessionPanel)
        .field("battleScene", &VersusMenu::battleScene)
        .field("port", &VersusMenu::port)
        .field("discoveryPort", &VersusMenu::discoveryPort)
        .field("askSeconds", &VersusMenu::askSeconds)
        .field("forgetSeconds", &VersusMenu::forgetSeconds)
        .field("joinSeconds", &VersusMenu::joinSeconds)
        .message("Back", &VersusMenu::Back)
        .message("Host", &VersusMenu::Host)
        .message("OpenJoin", &VersusMenu::OpenJoin)
        .message("Type", &VersusMenu::Type)
        .message("Join", &VersusMenu::Join)
        .message("JoinFound", &VersusMenu::JoinFound)
        .message("PreviousPage", &VersusMenu::PreviousPage)
        .message("NextPage", &VersusMenu::NextPage);
  }

  ~VersusMenu() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // From the join screen to the choice, from the choice to the main menu.
  void Back();
  void Host();
  void OpenJoin();
  // One on-screen key: a character, or "del" for the last one.
  void Type(std::string key);
  void Join();
  // The found host at this row of the page shown.
  void JoinFound(int row);
  void PreviousPage();
  void NextPage();

  const std::string& typed() const { return typed_; }
  bool joining() const { return joining_; }

 private:
  void ShowJoinPanel(bool join);
  void AddTyped(const std::string& characters);
  void Look();
  void ShowPage();
  int pageCount() const;
  void FollowJoin();
  void Connect(std::uint32_t ipv4);
  // Before any connection: the name unknown, no socket.
  void CannotStartJoin(const std::string& error);
  void FailJoin(const std::string& why);
  void OpenSessionPanel(const std::string& line, int hostPort);
  void Say(engine::Text* where, const std::string& text);

  std::string typed_;
  std::unique_ptr<net::LanFinder> finder_;
  std::vector<net::FoundHost> found_;
  int page_ = 0;
  std::vector<std::string> ownAddresses_;
  double nextAsk_ = 0;
  bool joining_ = false;
  // While the typed name is being looked up; the connection starts once it is done.
  std::unique_ptr<net::HostLookup> lookup_;
  // The lookup is the name server's time, not the game's: a headless run's frames may race ahead.
  std::chrono::steady_clock::time_point lookupDeadline_;
  int joinPort_ = 0;
  std::string joinTarget_;
  double joinStarted_ = 0;
};

}  // namespace menu
