// The play state both the battle controller and the golf game manager keep,
// and which they raise through their own GameStateChanged(new, old) events.
#pragma once

namespace Veltro {

enum class GameState { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4, Halt = 5 };

}  // namespace Veltro
