/*
 * Keeps the store in a function-local static; SetPlayerPrefs destroys the previous one, which ends
 * references taken from PlayerPrefs() earlier.
 */
#include "platform/prefs/player_prefs.h"

namespace engine {
namespace {

std::unique_ptr<Prefs>& Slot() {
  static std::unique_ptr<Prefs> prefs;
  return prefs;
}

}  // namespace

Prefs& PlayerPrefs() {
  if (!Slot()) Slot() = std::make_unique<Prefs>(":memory:");
  return *Slot();
}

void SetPlayerPrefs(std::unique_ptr<Prefs> prefs) { Slot() = std::move(prefs); }

}  // namespace engine
