// Registers the battle's screen, scene-flow and sound components (kill bars,
// messages, tank list, markers, fade, menu button, options, music, engine sound).
// Called by content::RegisterBattleTypes().
#pragma once

namespace battle {

void RegisterScreenComponents();

}  // namespace battle
