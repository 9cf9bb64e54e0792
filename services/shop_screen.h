// ShopScreen: the shop panel, reached from the menu and the golf game-over
// screen. Each slot shows one item of the catalogue (swatch, name, price or
// "OWNED" / "IN USE"); a tap buys or chooses it through CharacterShop; Enter
// closes it as CLOSE does. It sits on an active holder so buttons can reach it
// while its panel is hidden.
#pragma once

#include <string>
#include <vector>

#include "platform/core/type_builder.h"
#include "platform/ui/text.h"
#include "services/character_shop.h"

namespace Veltro {

class ShopScreen : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  // Filled in catalogue order; a slot without an item is hidden.
  std::vector<engine::Ref<engine::GameObject>> ballSlots;
  std::vector<engine::Ref<engine::GameObject>> paintSlots;
  engine::Ref<engine::Text> balanceText;
  engine::Ref<engine::Text> messageText;

  static void Reflect(engine::TypeBuilder<ShopScreen>& t) {
    t.field("panel", &ShopScreen::panel)
        .field("ballSlots", &ShopScreen::ballSlots)
        .field("paintSlots", &ShopScreen::paintSlots)
        .field("balanceText", &ShopScreen::balanceText)
        .field("messageText", &ShopScreen::messageText)
        .message("Open", &ShopScreen::Open)
        .message("Close", &ShopScreen::Close)
        .message("Select", &ShopScreen::Select);
  }

  void Awake() override;
  void Update() override;

  void Open();
  void Close();
  // What a slot's tap does; the message line says how it went.
  void Select(std::string id);

 private:
  void Fill(const std::vector<engine::Ref<engine::GameObject>>& slots, ShopKind kind);
  void Refresh();
};

}  // namespace Veltro
