// NetworkStartPosition: marks the object below which a scene keeps its player
// slots; the game looks it up when a new connection needs a slot.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace net {

class NetworkStartPosition : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<NetworkStartPosition>&) {}
};

}  // namespace net
