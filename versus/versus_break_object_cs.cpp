#include "versus/versus_break_object_cs.h"

#include "platform/physics/colliders.h"
#include "vehicle/break_object_cs.h"

namespace versus {

void Versus_Break_Object_CS::Register() {
  net::RegisterRpc("Versus_Break_Object_CS", kRpcRpcBroken, "RpcBroken", &Versus_Break_Object_CS::UserCode_RpcBroken);
  net::NetRegistry::Get().RegisterClass("Versus_Break_Object_CS");
}

void Versus_Break_Object_CS::OnTriggerEnter(engine::Collider& other) {
  // isLiving clears when the call runs on the server's own client, so a dedicated host's
  // local client matters here too.
  if (isServer() && isLiving && !other.isTrigger()) RpcBroken();
}

void Versus_Break_Object_CS::RpcBroken() {
  CallRpc(kRpcRpcBroken, "RpcBroken", &Versus_Break_Object_CS::UserCode_RpcBroken);
}

void Versus_Break_Object_CS::UserCode_RpcBroken() {
  if (!isLiving) return;
  isLiving = false;
  vehicle::Break_Object_CS::Break_Apart(gameObject(), brokenPrefab);
}

}  // namespace versus
