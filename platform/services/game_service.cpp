#include "platform/services/game_service.h"

#include "platform/services/local_game_service.h"

namespace engine {
namespace {

std::unique_ptr<GameService>& Slot() {
  static std::unique_ptr<GameService> service;
  return service;
}

}  // namespace

GameService& CurrentGameService() {
  if (!Slot()) Slot() = std::make_unique<LocalGameService>(std::vector<std::string>{}, std::vector<std::string>{});
  return *Slot();
}

void SetGameService(std::unique_ptr<GameService> service) { Slot() = std::move(service); }

}  // namespace engine
