#include "versus/versus_respawn_sound_cs.h"

#include "vehicle/effect_sound.h"

namespace versus {

// At its first frame: a client places the spawned effect before then.
void Versus_Respawn_Sound_CS::Start() { vehicle::Play_Effect_Sound(vehicle::kRespawnSound, transform().position()); }

}  // namespace versus
