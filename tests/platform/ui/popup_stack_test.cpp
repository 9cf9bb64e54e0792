/*
 * Drives the shared popup stack by opening, closing and destroying panels, and checks which one
 * Top reports. Activating a panel puts it on the stack and deactivating it takes it off, however
 * that came about, so reopening moves an old panel back above newer ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/popup_stack.h"

namespace {

using engine::GameObject;
using engine::Popups;

// The object is inactive while PopupPanel is added, so the last SetActive alone decides whether
// and when the panel opens.
GameObject* Panel(const char* name, bool open) {
  GameObject* o = GameObject::Create(name);
  o->SetActive(false);
  o->AddComponent<engine::PopupPanel>();
  o->SetActive(open);
  return o;
}

TEST(PopupStack, BackClosesTheNewestOpenPanelFirstAndSkipsThoseClosedOtherwise) {
  engine::Log::SetEcho(false);
  auto engine = std::make_unique<engine::Engine>();
  GameObject* settings = Panel("Settings", true);
  GameObject* shop = Panel("Shop", false);
  GameObject* dialog = Panel("Dialog", false);
  shop->SetActive(true);
  dialog->SetActive(true);
  EXPECT_EQ(Popups().Top(), dialog);

  ASSERT_TRUE(Popups().CloseTop());
  EXPECT_FALSE(dialog->activeSelf());
  shop->SetActive(false);  // closed by its own button
  settings->SetActive(false);
  settings->SetActive(true);  // reopened: on top again
  EXPECT_EQ(Popups().Top(), settings);
  ASSERT_TRUE(Popups().CloseTop());
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_FALSE(Popups().CloseTop());

  // A panel that goes with its scene is no longer on the stack.
  dialog->SetActive(true);
  engine::DestroyImmediate(dialog);
  EXPECT_TRUE(Popups().empty());
  engine.reset();
}

}  // namespace
