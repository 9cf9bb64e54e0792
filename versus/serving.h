// Whether this machine serves the networked battle (a host, dedicated or not).
// For parts that carry no network identity of their own, and for objects the
// server has made but not yet spawned.
#pragma once

namespace versus {

bool Serving();

}  // namespace versus
