// The process's one preferences store, which the player services read and
// write. The app sets it at start-up; until then it is an in-memory store.
#pragma once

#include <memory>

#include "platform/prefs/prefs.h"

namespace engine {

Prefs& PlayerPrefs();
void SetPlayerPrefs(std::unique_ptr<Prefs> prefs);

}  // namespace engine
