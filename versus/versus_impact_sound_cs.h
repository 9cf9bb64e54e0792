// Versus_Impact_Sound_CS: the networked shell's impact heard on every machine. The server's
// shell decides the hit and spawns its impact effect on every machine, telling it whether the
// shell struck a tank that still took damage (armour) or anything else (the ground). A client
// cannot tell that itself: a killing hit's tank is already a wreck when the effect arrives.
// Put on the networked impact effect by the networked battle's content.
#pragma once

#include "platform/core/type_builder.h"
#include "platform/net/network_behaviour.h"

namespace versus {

class Versus_Impact_Sound_CS : public net::NetworkBehaviour {
 public:
  // Set by the server's shell before the effect goes out; sent with the effect's spawn.
  bool armour = false;

  static void Reflect(engine::TypeBuilder<Versus_Impact_Sound_CS>& t) {
    t.field("armour", &Versus_Impact_Sound_CS::armour);
  }
  static void Register();

  void Start() override;
  bool OnSerialize(net::NetWriter& writer, bool initialState) override;
  void OnDeserialize(net::NetReader& reader, bool initialState) override;
};

}  // namespace versus
