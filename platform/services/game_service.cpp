/*
 * Holds the process's one game service and creates a local one whenever the slot is empty.
 */
#include "platform/services/game_service.h"

#include "platform/services/local_game_service.h"

namespace engine {
namespace {

std::unique_ptr<GameService>& GameServiceSlot() {
  static std::unique_ptr<GameService> service;
  return service;
}

}  // namespace

GameService& CurrentGameService() {
  if (!GameServiceSlot()) GameServiceSlot() = std::make_unique<LocalGameService>(std::vector<std::string>{}, std::vector<std::string>{});
  return *GameServiceSlot();
}

// The old service is destroyed here, ending references from CurrentGameService; null brings the
// local default back.
void SetGameService(std::unique_ptr<GameService> service) { GameServiceSlot() = std::move(service); }

}  // namespace engine
