// The battle's own play-state event, raised as (new, old) by the battle
// controller, which names it Game_Controller_CS::GameStateChanged. Services
// subscribe here without knowing the controller. The golf game manager raises
// a separate event of the same shape.
#pragma once

#include "platform/core/event.h"
#include "services/game_state.h"

namespace Veltro {

// Survives scene loads.
inline engine::Event<GameState, GameState> BattleGameStateChanged;

}  // namespace Veltro
