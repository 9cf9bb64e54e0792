/*
 * Asks the current NetSystem whether its server is active; with no NetSystem the answer is false.
 */
#include "versus/serving.h"

#include "platform/net/net_system.h"

namespace versus {

bool Serving() {
  const net::NetSystem* net = net::NetSystem::Current();
  return net && net->serverActive();
}

}  // namespace versus
