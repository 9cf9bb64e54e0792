// Versus_Break_Object_CS: networked breakable scenery. The server notices the
// touch; one remote call breaks the object at once on every client.
#pragma once

#include <cstdint>

#include "platform/core/template.h"
#include "platform/core/type_builder.h"
#include "platform/net/network_behaviour.h"

namespace versus {

class Versus_Break_Object_CS : public net::NetworkBehaviour {
 public:
  static constexpr std::uint32_t kRpcRpcBroken = 0xDB230184;

  engine::TemplateRef brokenPrefab;
  engine::Ref<engine::Transform> thisTransform;
  bool isLiving = true;

  static void Reflect(engine::TypeBuilder<Versus_Break_Object_CS>& t) {
    t.field("brokenPrefab", &Versus_Break_Object_CS::brokenPrefab)
        .field("thisTransform", &Versus_Break_Object_CS::thisTransform)
        .field("isLiving", &Versus_Break_Object_CS::isLiving);
  }
  static void Register();

  void Awake() override { thisTransform = &transform(); }
  void OnTriggerEnter(engine::Collider& other) override;

  void RpcBroken();
  void UserCode_RpcBroken();
};

}  // namespace versus
