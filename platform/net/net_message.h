// Message framing: every message is a 16-bit length (of what follows it), a
// 16-bit type and the body. One datagram carries one or more messages back
// to back. The wire layout of every type is written down in docs/net.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/net/net_reader.h"
#include "platform/net/net_writer.h"

namespace net {

// Bumped whenever the wire format changes; the handshake compares it.
inline constexpr std::uint32_t kProtocolVersion = 2;

enum class MsgType : std::uint16_t {
  Hello = 1,          // client -> server: protocol version, networked class names
  Rpc = 2,            // server -> clients: remote call
  Welcome = 3,        // server -> client: accepted; connection id, scene, server time
  Refuse = 4,         // either way: refused, with the reason; the sender disconnects
  Command = 5,        // client -> server: command
  Ready = 6,          // client -> server: scene loaded, send the world
  Spawn = 7,          // server -> clients: a spawned object with its initial state
  SceneObject = 8,    // server -> clients: a scene object goes live, with its initial state
  SceneRemoved = 9,   // server -> clients: a scene object the server has destroyed
  Unspawn = 10,       // server -> clients: an object was removed
  Owner = 11,         // server -> client: an object became (or stopped being) your player object
  Update = 12,        // server -> clients: dirty synchronised variables of the objects that changed in a tick
  Pose = 13,          // either way, unreliable: transform snapshots
};
inline constexpr std::uint16_t kLastMsgType = 13;
const char* MsgTypeName(std::uint16_t type);

// Channel 0: reliable and ordered (everything but poses). Channel 1: poses.
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kPoseChannel = 1;
inline constexpr std::size_t kChannelCount = 2;

// Type and body together fit the 16-bit length.
inline constexpr std::size_t kMaxMessageBytes = 0xFFFF + 2;

// Starts a message: the length placeholder (0) and the type.
NetWriter BeginMessage(MsgType type);
// Fills in the length. False when the message is too long for 16 bits.
bool FinishMessage(NetWriter& w);

struct MessageView {
  std::uint16_t type;
  NetReader body;
};
// Calls visit for each message of a datagram, in order. Returns the error
// text when the framing itself is broken (messages before it were visited).
std::string SplitMessages(const std::uint8_t* data, std::size_t size, const std::function<void(MessageView&)>& visit);

}  // namespace net
