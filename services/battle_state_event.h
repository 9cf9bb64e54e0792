// The battle's own play-state event, raised as (new, old) by the battle
// controller, which names it Game_Controller_CS::GameStateChanged. Services
// subscribe here without knowing the controller. The golf game manager raises
// a separate event of the same shape.
#pragma once

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "services/game_state.h"

namespace Veltro {

// Survives scene loads.
inline engine::Event<GameState, GameState> BattleGameStateChanged;

// Calls done on the subscriber at the end of every battle (its move to GameOver), while the subscriber lives.
template <class T>
engine::EventToken WhenBattleEnds(T* subscriber, void (T::*done)()) {
  const engine::Ref<T> self = subscriber;
  return BattleGameStateChanged.Add([self, done](GameState newState, GameState) {
    if (T* live = self.get(); live && newState == GameState::GameOver) (live->*done)();
  });
}

}  // namespace Veltro
