// The networked battle's content: the three tank designs as networked player
// and AI templates, their networked shell and hit effect, and the scene "versus".
// Called from content::RegisterScenes after the single-player battle's content.
#pragma once

#include <string>

#include "content/tank/tank_parts.h"

namespace engine {
class Engine;
}

namespace content::versus_scene {

// The networked battle's parts: identity on the root first, transform sync on
// the hull (the owner of a player tank drives it), shell and hit effect spawned
// by the server and followed everywhere.
const tank::TankParts& VersusParts();

// "Versus_Tank_A", "Versus_Tank_Light", "Versus_Tank_Heavy" for player slots, the
// same with "Versus_AI_" for AI slots, "Versus_Shell", "Versus_Impact", the scene, and
// "versus_duel", six slots of the same tanks with a goal of one point
// (the multi-process tests play it).
void RegisterVersusScene(engine::Engine& engine, const std::string& root);

}  // namespace content::versus_scene
