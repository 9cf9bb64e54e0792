// The shop's paint scheme on the player's own tank: the armour of the hull
// and turret in the scheme's colour, the barrel in its second tone. The free
// scheme leaves the tank as built. Called by the battle controller when the
// player's tank registers, so a respawned tank is painted too.
#pragma once

namespace engine {
class GameObject;
}

namespace battle {

void PaintPlayerTank(engine::GameObject& tank);

}  // namespace battle
