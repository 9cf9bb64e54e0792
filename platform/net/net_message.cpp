/*
 * Frames and unframes the messages packed into datagrams. A writer from BeginMessage takes the
 * body and then goes through FinishMessage, while SplitMessages walks received bytes and hands
 * each framed body to its visitor.
 */
#include "platform/net/net_message.h"

namespace net {

const char* MsgTypeName(std::uint16_t type) {
  // Indexed by type number, so the order must match MsgType; slot 0 answers for type 0.
  static const char* const kNames[] = {"?",     "Hello",       "Rpc",          "Welcome", "Refuse", "Command", "Ready",
                                       "Spawn", "SceneObject", "SceneRemoved", "Unspawn", "Owner",  "Update",  "Pose"};
  return type <= kLastMsgType ? kNames[type] : "?";
}

NetWriter BeginMessage(MsgType type) {
  NetWriter w;
  w.WriteUInt16(0);
  w.WriteUInt16(static_cast<std::uint16_t>(type));
  return w;
}

bool FinishMessage(NetWriter& w) {
  // Needs BeginMessage's header in w: 14 bytes in all give length 12.
  const std::size_t length = w.size() - 2;
  if (length > 0xFFFF) return false;
  w.PatchUInt16(0, static_cast<std::uint16_t>(length));
  return true;
}

std::string SplitMessages(const std::uint8_t* data, std::size_t size, const std::function<void(MessageView&)>& visit) {
  NetReader r(data, size);
  if (r.atEnd()) return "empty datagram";
  while (!r.atEnd()) {
    std::uint16_t length = 0, type = 0;
    if (!r.ReadUInt16(length)) return "truncated message length";
    if (length < 2) return "message shorter than its type";
    NetReader message;
    if (!r.ReadSub(length, message)) return "message longer than its datagram";
    message.ReadUInt16(type);
    MessageView view{type, NetReader(message.cursor(), message.remaining())};
    visit(view);
  }
  return {};
}

}  // namespace net
