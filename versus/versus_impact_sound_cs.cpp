#include "versus/versus_impact_sound_cs.h"

#include "vehicle/effect_sound.h"
#include "versus/sync_vars.h"

namespace versus {

void Versus_Impact_Sound_CS::Register() { net::NetRegistry::Get().RegisterClass("Versus_Impact_Sound_CS"); }

// At its first frame: a client places the spawned effect and takes its state before then.
void Versus_Impact_Sound_CS::Start() {
  vehicle::Play_Effect_Sound(armour ? vehicle::kArmourHitSound : vehicle::kGroundHitSound, transform().position());
}

bool Versus_Impact_Sound_CS::OnSerialize(net::NetWriter& writer, bool initialState) {
  return WriteSyncVars(writer, initialState, syncVarDirtyBits(), armour);
}

void Versus_Impact_Sound_CS::OnDeserialize(net::NetReader& reader, bool initialState) {
  ReadSyncVars(reader, initialState, armour);
}

}  // namespace versus
