// Writer, reader and framing: round trips, and every malformed case refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/net/lan_discovery.h"
#include "platform/net/net_conditions.h"
#include "platform/net/net_message.h"
#include "platform/net/net_reader.h"
#include "platform/net/net_writer.h"
#include "platform/net/pose_codec.h"

namespace {

using net::NetReader;
using net::NetWriter;

// The size is taken now, so bytes written later are not covered by this reader.
NetReader ReaderOf(const NetWriter& w) { return NetReader(w.bytes().data(), w.size()); }

TEST(Wire, PackedIntegersRoundTripAtEveryLengthBoundary) {
  // A packed byte carries seven bits of the value, lowest group first, and its top bit says that
  // another follows. So 127 fits in one byte and 128 needs two (0x80, 0x01). The pairs below sit
  // on both sides of each step, up to 2^28, the first value to need a fifth byte.
  struct Case { std::uint32_t value; std::size_t bytes; };
  const Case cases[] = {{0, 1}, {127, 1}, {128, 2}, {16383, 2}, {16384, 3}, {(1u << 21) - 1, 3},
                        {1u << 21, 4}, {(1u << 28) - 1, 4}, {1u << 28, 5}, {0xFFFFFFFFu, 5}};
  for (const Case& c : cases) {
    NetWriter w;
    w.WritePackedUInt32(c.value);
    EXPECT_EQ(w.size(), c.bytes) << c.value;
    NetReader r = ReaderOf(w);
    // Starts at 1 so that the case of value 0 cannot pass with an output nobody wrote.
    std::uint32_t out = 1;
    ASSERT_TRUE(r.ReadPackedUInt32(out)) << c.value;
    EXPECT_EQ(out, c.value);
    EXPECT_TRUE(r.atEnd());
  }
  NetWriter w;
  w.WritePackedInt32(-1);  // signed values travel as their unsigned pattern
  // -1 has the pattern 0xFFFFFFFF, so even small negative numbers cost the full five bytes.
  EXPECT_EQ(w.size(), 5u);
  std::int32_t back = 0;
  NetReader r = ReaderOf(w);
  ASSERT_TRUE(r.ReadPackedInt32(back));
  EXPECT_EQ(back, -1);
}

TEST(Wire, EveryTypeRoundTripsInOrder) {
  NetWriter w;
  w.WriteFloat(-2.5f);
  w.WriteFloat(std::numeric_limits<float>::infinity());  // server state may be infinite
  w.WriteBool(true);
  w.WriteBool(false);
  w.WriteVector3({1, -2, 3.5f});
  w.WriteQuaternion({0.1f, 0.2f, 0.3f, 0.9f});
  w.WriteColor({1, 0.5f, 0.25f, 0});
  w.WriteString("Got 3 pt — ✓");
  w.WriteString("");
  NetReader r = ReaderOf(w);
  float f, inf;
  bool t, f2;
  engine::Vector3 v;
  engine::Quaternion q;
  engine::Color c;
  // Starts as "x" to show that reading an empty string really clears the target.
  std::string s, empty = "x";
  // The bytes carry no type marks, so the reads must repeat the order of the writes. The chain
  // stops at the first one that fails.
  ASSERT_TRUE(r.ReadFloat(f) && r.ReadFloat(inf) && r.ReadBool(t) && r.ReadBool(f2) && r.ReadVector3(v) &&
              r.ReadQuaternion(q) && r.ReadColor(c) && r.ReadString(s) && r.ReadString(empty));
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(f, -2.5f);
  EXPECT_TRUE(std::isinf(inf));
  EXPECT_TRUE(t);
  EXPECT_FALSE(f2);
  EXPECT_EQ(v.y, -2);
  EXPECT_EQ(q.w, 0.9f);
  EXPECT_EQ(c.g, 0.5f);
  EXPECT_EQ(s, "Got 3 pt — ✓");
  EXPECT_EQ(empty, "");
}

TEST(Wire, MalformedInputIsRefusedWithAReason) {
  struct Case { const char* name; std::vector<std::uint8_t> bytes; std::function<bool(NetReader&)> read; const char* reason; };
  auto readString = [](NetReader& r) { std::string s; return r.ReadString(s); };
  // 0x81 gives 1 with more to follow, and 0x08 adds 8 * 128 = 1024.
  std::vector<std::uint8_t> tooLong = {0x81, 0x08};  // 1025 bytes announced
  // All 1025 bytes are supplied, so the refusal must come from the length limit and not from
  // missing data.
  tooLong.resize(2 + 1025, 'a');
  // The fifth packed byte has room for only 32 - 28 = 4 bits, and 0x1F uses five. In the string
  // cases the first byte is the length. C0 AF spells a slash in two bytes where one is enough, ED
  // A0 80 is U+D800, and F4 90 80 80 is U+110000. E2 82 has both bytes it announces but lacks the
  // third of its character, so it counts as bad UTF-8 rather than truncated.
  const Case cases[] = {
      {"float cut short", {1, 2, 3}, [](NetReader& r) { float f; return r.ReadFloat(f); }, "truncated"},
      {"vector cut short", {0, 0, 0, 0, 0, 0, 0, 0}, [](NetReader& r) { engine::Vector3 v; return r.ReadVector3(v); }, "truncated"},
      {"packed without its end", {0x80, 0x80}, [](NetReader& r) { std::uint32_t u; return r.ReadPackedUInt32(u); }, "truncated"},
      {"packed beyond 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x1F}, [](NetReader& r) { std::uint32_t u; return r.ReadPackedUInt32(u); }, "packed integer too large"},
      {"packed of six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, [](NetReader& r) { std::uint32_t u; return r.ReadPackedUInt32(u); }, "packed integer too large"},
      {"bool of 2", {2}, [](NetReader& r) { bool b; return r.ReadBool(b); }, "bool is not 0 or 1"},
      {"string longer than its bytes", {5, 'a', 'b'}, readString, "truncated"},
      {"string too long", tooLong, readString, "string too long"},
      {"stray continuation byte", {1, 0x80}, readString, "string is not UTF-8"},
      {"overlong slash", {2, 0xC0, 0xAF}, readString, "string is not UTF-8"},
      {"surrogate", {3, 0xED, 0xA0, 0x80}, readString, "string is not UTF-8"},
      {"beyond U+10FFFF", {4, 0xF4, 0x90, 0x80, 0x80}, readString, "string is not UTF-8"},
      {"character cut short", {2, 0xE2, 0x82}, readString, "string is not UTF-8"},
  };
  for (const Case& c : cases) {
    NetReader r(c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(c.read(r)) << c.name;
    EXPECT_EQ(r.error(), c.reason) << c.name;
    // With the overlong string plenty of bytes are still unread, so there this read can fail only
    // because the reader remembers its error.
    float after;
    EXPECT_FALSE(r.ReadFloat(after)) << c.name << ": reads after a failure fail too";
  }
}

TEST(Wire, NonFiniteNumbersAreRefusedOnlyWhereRequired) {
  for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
    NetWriter w;
    // The bad number sits in the middle, so checking only the first component would not be enough.
    w.WriteVector3({0, bad, 0});
    NetReader state = ReaderOf(w);
    engine::Vector3 v;
    EXPECT_TRUE(state.ReadVector3(v));
    // The same bytes are read a second time, now with the strict setting, so only that setting can
    // explain the different result.
    NetReader args = ReaderOf(w);
    args.RequireFinite(true);
    EXPECT_FALSE(args.ReadVector3(v));
    EXPECT_EQ(args.error(), "non-finite number");
  }
}

TEST(Wire, AStringTooLongToSendIsCutAtAWholeCharacter) {
  // One byte is left below the limit and é needs two. Sending half of it would make the reader
  // refuse the whole string as invalid UTF-8, so the writer must drop both bytes.
  std::string text(net::kMaxStringBytes - 1, 'a');
  text += "é and more";  // the two-byte é straddles the limit
  NetWriter w;
  w.WriteString(text);
  NetReader r = ReaderOf(w);
  std::string back;
  ASSERT_TRUE(r.ReadString(back));
  EXPECT_EQ(back, std::string(net::kMaxStringBytes - 1, 'a'));
}

TEST(Wire, FramingCarriesTypeAndLengthAndSplitsADatagram) {
  NetWriter a = net::BeginMessage(net::MsgType::Command);
  a.WritePackedUInt32(0x00098E75);
  ASSERT_TRUE(net::FinishMessage(a));
  // The length is stored low byte first and leaves out its own two bytes. The identifier packs
  // into three bytes, so the message has 2 + 2 + 3 = 7 and announces 5.
  EXPECT_EQ(a.bytes()[0] | (a.bytes()[1] << 8), int(a.size() - 2));
  // This 5 is the type number of a command and only happens to equal the length. Both ends must
  // agree on it, so renumbering the message types breaks the test.
  EXPECT_EQ(a.bytes()[2] | (a.bytes()[3] << 8), 5);
  NetWriter b = net::BeginMessage(net::MsgType::Rpc);
  ASSERT_TRUE(net::FinishMessage(b));
  std::vector<std::uint8_t> datagram = a.bytes();
  datagram.insert(datagram.end(), b.bytes().begin(), b.bytes().end());

  std::vector<std::pair<std::uint16_t, std::size_t>> seen;
  auto visit = [&](net::MessageView& m) { seen.emplace_back(m.type, m.body.remaining()); };
  // An empty result means that the whole datagram was split without an error.
  EXPECT_EQ(net::SplitMessages(datagram.data(), datagram.size(), visit), "");
  ASSERT_EQ(seen.size(), 2u);
  // The body excludes length and type, four bytes together: 7 - 4 = 3 for the command and nothing
  // for the bare remote call.
  EXPECT_EQ(seen[0], std::make_pair(std::uint16_t(5), a.size() - 4));
  EXPECT_EQ(seen[1], std::make_pair(std::uint16_t(2), std::size_t(0)));

  struct Broken { std::vector<std::uint8_t> bytes; const char* error; };
  // One byte cannot hold the two-byte length. A length of 1 leaves no room for the two-byte type.
  // In the last case nine bytes are announced and only three follow.
  const Broken broken[] = {{{}, "empty datagram"},
                           {{9}, "truncated message length"},
                           {{1, 0, 5}, "message shorter than its type"},
                           {{9, 0, 5, 0, 1}, "message longer than its datagram"}};
  for (const Broken& c : broken) {
    seen.clear();
    EXPECT_EQ(net::SplitMessages(c.bytes.data(), c.bytes.size(), visit), c.error);
    // The visitor must not have run for any of these, so a broken message is never handed on.
    EXPECT_TRUE(seen.empty());
  }
}

TEST(Wire, PosesAreQuantisedToMillimetresAndNeverClamped) {
  // Covers zero, values that fall between two millimetres, large coordinates of both signs and a
  // very deep fall.
  const engine::Vector3 positions[] = {{0, 0, 0}, {1.2344f, -0.0006f, 99.9995f}, {-3000, 12, 4000}, {0, -5.0e6f, 0}};
  const engine::Quaternion rotation = engine::Quaternion::Euler(10, 200, -35);
  for (const auto& p : positions) {
    net::PoseSnapshot in;
    in.hasPosition = in.hasRotation = true;
    in.position = p;
    in.rotation = rotation;
    NetWriter w;
    net::WritePoseEntry(w, 77, in);
    NetReader r = ReaderOf(w);
    net::PoseSnapshot out;
    std::uint32_t id = 0;
    ASSERT_TRUE(net::ReadPoseEntry(r, id, out));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(id, 77u);
    // Rounding costs up to 0.5 mm an axis, so about 0.87 mm over three axes, which 1.1 mm covers.
    // The second term allows for float precision at great depth: near 5.0e6 neighbouring floats
    // are 0.5 apart, and the term gives just that.
    EXPECT_LE((out.position - p).magnitude(), 0.0011f + std::fabs(p.y) * 1e-7f) << p.x << " " << p.y << " " << p.z;
    EXPECT_LT(engine::Quaternion::Angle(out.rotation, rotation), 0.2f);
  }
  // A pose far below the arena (a tank falling off) keeps its height for the kill-height check.
  net::PoseSnapshot fall;
  fall.hasPosition = true;
  // In millimetres this is -3e10, far outside a signed 32-bit integer with its limit of about
  // 2.1e9. A height squeezed into that range would come back visibly different, and the check asks
  // for the exact value.
  fall.position = {1, -3.0e7f, 2};
  NetWriter w;
  net::WritePoseEntry(w, 5, fall);
  NetReader r = ReaderOf(w);
  net::PoseSnapshot out;
  std::uint32_t id;
  ASSERT_TRUE(net::ReadPoseEntry(r, id, out));
  EXPECT_EQ(out.position.y, -3.0e7f);
  // Only the position was flagged when writing, so the reader must not report a rotation.
  EXPECT_FALSE(out.hasRotation);
}

}  // namespace

namespace {

TEST(NetConditions, ParsesLatencyJitterAndLossAndRefusesTheRest) {
  std::string error;
  auto c = net::ParseNetConditions("100ms,20ms,5%", error);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->latencyMs, 100);
  EXPECT_EQ(c->jitterMs, 20);
  // The percentage is kept as a fraction, so 5% becomes 0.05.
  EXPECT_DOUBLE_EQ(c->loss, 0.05);
  // The units may be left out, and zero is valid in all three places.
  EXPECT_TRUE(net::ParseNetConditions("0,0,0", error));
  // Too few or too many fields, words, a loss above 100% and a negative latency are refused. So is
  // "nan", which common number parsers accept.
  for (const char* bad : {"", "100ms", "100ms,20ms", "a,b,c", "100ms,20ms,101%", "-5ms,0,0", "100ms,20ms,5%,1", "nan,0,0"}) {
    EXPECT_FALSE(net::ParseNetConditions(bad, error)) << bad;
    EXPECT_NE(error.find("--net-sim needs LATENCY,JITTER,LOSS"), std::string::npos);
  }
}

TEST(LanDiscovery, AnswersCarryPortPlayersAndFreeSlots) {
  // The fields are port, players and free slots, and three different values would expose a swap.
  net::HostAnnouncement a{7777, 2, 6};
  net::HostAnnouncement back;
  ASSERT_TRUE(net::ParseDiscoveryAnswer(net::DiscoveryAnswer(a), back));
  EXPECT_EQ(back.port, 7777);
  EXPECT_EQ(back.players, 2);
  EXPECT_EQ(back.freeSlots, 6);
  // These cover empty text, a question mark in place of the exclamation mark, another number after
  // it, port 0, a port above 65535, a negative player count and trailing text.
  for (const char* bad : {"", "VELTRO? 1", "VELTRO! 2 7777 1 1", "VELTRO! 1 0 1 1", "VELTRO! 1 7777 -1 1",
                          "VELTRO! 1 7777 1 1 extra", "VELTRO! 1 99999 1 1"})
    EXPECT_FALSE(net::ParseDiscoveryAnswer(bad, back)) << bad;
}

}  // namespace
