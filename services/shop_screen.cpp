/*
 * Binds slot objects to the shop's items by position. Awake gives each slot its colours, name and
 * click listener; Refresh then keeps prices and balance current, each frame while the panel is up.
 * A click goes through Select to CharacterShop, and its result comes back as a message.
 */
#include "services/shop_screen.h"

#include "platform/ui/popup_stack.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/coin_manager.h"

namespace Veltro {

namespace {

// Looks at direct children only and stops at the first of that name; null if there is none or it
// lacks the component.
template <class T>
T* SlotPart(const engine::GameObject& slot, std::string_view name) {
  for (const auto& child : slot.children())
    if (child->name() == name) return child->GetComponent<T>();
  return nullptr;
}

// The first test that holds wins, so a look both owned and chosen reads IN USE.
std::string PriceLabel(const ShopItem& item) {
  if (CharacterShop::IsChosen(item)) return "IN USE";
  if (CharacterShop::IsOwned(item)) return "OWNED";
  return std::to_string(item.price) + " coins";
}

}  // namespace

void ShopScreen::Awake() {
  Fill(ballSlots, ShopKind::BallLook);
  Fill(paintSlots, ShopKind::TankPaint);
  Refresh();
}

// Each call adds a listener to the buttons, so it must run once per slot list, or one click would
// select twice.
void ShopScreen::Fill(const std::vector<engine::Ref<engine::GameObject>>& slots, ShopKind kind) {
  const auto items = ShopItems(kind);
  const engine::Ref<ShopScreen> self = this;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    engine::GameObject* slot = slots[i].get();
    if (!slot) continue;
    // Slots beyond the items are switched off: with 8 slots and 6 ball looks, the last two are
    // hidden.
    slot->SetActive(i < items.size());
    if (i >= items.size()) continue;
    const ShopItem& item = items[i];
    if (auto* swatch = SlotPart<engine::Image>(*slot, "Swatch")) swatch->color = item.color;
    if (auto* stripe = SlotPart<engine::Image>(*slot, "Stripe")) stripe->color = item.accent;
    if (auto* name = SlotPart<engine::Text>(*slot, "Name")) name->text = std::string(item.name);
    if (auto* button = slot->GetComponent<engine::Button>()) {
      const std::string id(item.id);
      // The listener keeps its own copy of the id and checks self, in case the button outlives the
      // screen.
      button->onClick.AddListener([self, id] {
        if (self) self->Select(id);
      });
    }
  }
}

void ShopScreen::Refresh() {
  // A hidden panel is not redrawn, which is why Open activates it before it calls Refresh.
  if (!panel || !panel->activeInHierarchy()) return;
  for (const auto* slots : {&ballSlots, &paintSlots}) {
    const auto items = ShopItems(slots == &ballSlots ? ShopKind::BallLook : ShopKind::TankPaint);
    for (std::size_t i = 0; i < slots->size() && i < items.size(); ++i)
      if (const engine::GameObject* slot = (*slots)[i].get())
        if (auto* price = SlotPart<engine::Text>(*slot, "Price")) price->text = PriceLabel(items[i]);
  }
  if (balanceText) {
    const CoinManager* coins = CoinManager::Instance();
    balanceText->text = "Coins: " + std::to_string(coins ? coins->Coins() : 0);
  }
}

void ShopScreen::Open() {
  if (messageText) messageText->text = "";
  if (panel) panel->SetActive(true);
  Refresh();
}

void ShopScreen::Update() {
  if (panel && engine::Popups().AcceptPressed(*panel)) return Close();
  Refresh();
}

void ShopScreen::Close() {
  if (panel) panel->SetActive(false);
}

void ShopScreen::Select(std::string id) {
  const ShopItem* item = FindShopItem(id);
  const ShopResult result = CharacterShop::Select(id);
  // An id outside the catalogue has no name to show, so the message stays as it was.
  if (messageText && item) {
    const std::string name(item->name);
    switch (result) {
      case ShopResult::Bought: messageText->text = name + " bought and in use."; break;
      case ShopResult::Chosen: messageText->text = name + " in use."; break;
      case ShopResult::TooExpensive:
        messageText->text = "Not enough coins for " + name + ": it costs " + std::to_string(item->price) + ".";
        break;
      case ShopResult::NoCoinKeeper:
      case ShopResult::Unknown: messageText->text = "The shop is closed."; break;
    }
  }
  Refresh();
}

}  // namespace Veltro
