/*
 * Pairs a newly connected player with a tank slot on the server. Update looks for a free slot each
 * frame, records the placeholder's identity in it, starts the slot's Spawn and then removes this
 * component.
 */
#include "versus/versus_player_cs.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/net/net_system.h"
#include "platform/net/network_identity.h"
#include "platform/net/network_start_position.h"
#include "versus/versus_spawner_cs.h"

namespace versus {

Versus_Spawner_CS* Find_Free_Player_Slot() {
  const auto markers = engine::FindObjectsOfType<net::NetworkStartPosition>();
  if (markers.empty()) return nullptr;
  std::vector<Versus_Spawner_CS*> slots;
  markers.front()->gameObject().GetComponentsInChildren(slots);
  for (Versus_Spawner_CS* slot : slots)
    // A recorded identity whose object is gone reads as empty.
    if (slot->isPlayer && !slot->playerIdentity) return slot;
  return nullptr;
}

void Versus_Player_CS::Update() {
  const net::NetSystem* system = net::NetSystem::Current();
  if (!system || !system->serverActive()) {
    engine::Destroy(this);
    return;
  }
  Versus_Spawner_CS* slot = Find_Free_Player_Slot();
  if (!slot) return;  // every slot taken: ask again next frame
  // Must come before Spawn, which reads this identity to hand the tank to its connection. It also
  // marks the slot as taken for the next player that searches.
  slot->playerIdentity = GetComponent<net::NetworkIdentity>();
  slot->StartRoutine(slot->Spawn(0));
  engine::Destroy(this);
}

}  // namespace versus
