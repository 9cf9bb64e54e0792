// The serialisation every networked class of the battle shares: its
// synchronised variables written and read in bit order (lowest bit first), the
// initial state without a mask, an update as the dirty mask and then each
// variable whose bit is set. A hooked variable is passed as Hooked{field, hook}.
#pragma once

#include <cstdint>

#include "platform/net/net_reader.h"
#include "platform/net/net_writer.h"

namespace versus {

template <class V, class Hook>
struct Hooked {
  V& field;
  Hook hook;
};
template <class V, class Hook>
Hooked(V&, Hook) -> Hooked<V, Hook>;

namespace detail {

template <class V>
void ReadSlot(net::NetReader& reader, bool initialState, V& field) {
  V value{};
  if (reader.Read(value)) field = value;
}
template <class V, class Hook>
void ReadSlot(net::NetReader& reader, bool initialState, Hooked<V, Hook>& slot) {
  V value{};
  if (!reader.Read(value)) return;
  // The initial state stores directly; an update goes through the hook.
  if (initialState) slot.field = value;
  else slot.hook(value);
}

}  // namespace detail

// Returns whether anything was written beyond an empty mask.
template <class... V>
bool WriteSyncVars(net::NetWriter& writer, bool initialState, std::uint32_t dirtyBits, const V&... fields) {
  if (initialState) {
    (writer.Write(fields), ...);
    return true;
  }
  bool wroteMask = false;
  std::uint32_t bit = 1;
  const auto one = [&](const auto& field) {
    if (dirtyBits & bit) {
      if (!wroteMask) writer.WritePackedUInt32(dirtyBits);
      wroteMask = true;
      writer.Write(field);
    }
    bit <<= 1;
  };
  (one(fields), ...);
  if (!wroteMask) writer.WritePackedUInt32(dirtyBits);
  return wroteMask;
}

template <class... Slot>
void ReadSyncVars(net::NetReader& reader, bool initialState, Slot&&... slots) {
  if (initialState) {
    (detail::ReadSlot(reader, true, slots), ...);
    return;
  }
  std::uint32_t mask = 0;
  if (!reader.ReadPackedUInt32(mask)) return;
  std::uint32_t bit = 1;
  const auto one = [&](auto& slot) {
    if ((mask & bit) && reader.ok()) detail::ReadSlot(reader, false, slot);
    bit <<= 1;
  };
  (one(slots), ...);
}

}  // namespace versus
