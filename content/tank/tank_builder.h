// Turns a tank design and its construction record into a registered dormant tank
// template, plus the effect templates and the proving ground registration.
#pragma once

#include <memory>
#include <string>

#include "content/tank/tank_design.h"
#include "content/tank/tank_parts.h"
#include "platform/core/template.h"

namespace engine {
class Engine;
}

namespace content::tank {

// Names of the effect templates every tank refers to.
inline constexpr const char* kShellTemplate = "Shell";
inline constexpr const char* kMuzzleFlashTemplate = "Muzzle_Flash";
inline constexpr const char* kImpactTemplate = "Impact";
inline constexpr const char* kWreckTemplate = "Wreck_Explosion";
inline constexpr const char* kSmokeTemplate = "Smoke";
inline constexpr const char* kBrokenCrateTemplate = "Broken_Crate";

// The wheeled tank, named parts.prefix + design.name; the effect templates and the
// shell of its parts must be registered first.
std::shared_ptr<engine::Template> BuildTank(engine::Engine& engine, const TankDesign& design,
                                            const TankParts& parts = SinglePlayerParts());
// The wheel-less tank driven by Simple_Control_CS.
std::shared_ptr<engine::Template> BuildSimpleTank(engine::Engine& engine, const TankDesign& design);
// Shell, muzzle flash, impact, wreck explosion, smoke and the broken crate.
void BuildEffects(engine::Engine& engine);
// The shell and its hit effect of one family of parts, named with its prefix.
void BuildShell(engine::Engine& engine, const TankParts& parts);

// Everything the battle scenes name: scenery meshes and materials, effects,
// "Tank_A" and "Simple_Tank", and the "proving_ground" scene under root.
void RegisterBattleContent(engine::Engine& engine, const std::string& root);

}  // namespace content::tank
