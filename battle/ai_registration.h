// Registers the AI tank brain, its contact sensor, the spawner, scoring zones,
// the phone difficulty and the navigation bake (RegisterAIComponents, called
// from content::RegisterBattleTypes), and makes AI variants of tank templates.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Engine;
struct Template;
}  // namespace engine

namespace engine {
class GameObject;
}

namespace battle {

class AI_Control_CS;
class AI_Hand_Control_CS;

void RegisterAIComponents();

// The classes of an AI rig's brain and contact sensor: the single-player ones
// by default; the networked battle passes its twins, which derive from them.
struct AI_Rig_Parts {
  AI_Control_CS* (*brain)(engine::GameObject& core);
  AI_Hand_Control_CS* (*hand)(engine::GameObject& hand);
};
const AI_Rig_Parts& Single_Player_AI_Parts();

// The carving obstacle a stuck AI tank drops, registered as "AI_Obstacle"; it
// goes away after 20 s, when the tank may drop another.
void RegisterAIObstacleTemplate(engine::Engine& engine);

// Copies the tank template baseName as name with an AI rig under its hull: the
// brain with its link to the tank's parts, the eye above the turret and the hand
// in front of the hull. Null (after an error line) when baseName is unknown.
std::shared_ptr<engine::Template> RegisterAITankTemplate(engine::Engine& engine, const std::string& baseName,
                                                         const std::string& name,
                                                         const AI_Rig_Parts& parts = Single_Player_AI_Parts());

}  // namespace battle
