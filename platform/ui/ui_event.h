// UIEvent: what a button click or a slider change calls — persistent actions from the scene file,
// sent as named messages ({ "target": {"ref": PATH}, "message": "Name", "arg": ... }), then the
// listeners game code added. Used by Button, Slider and Toggle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/message.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"

namespace engine {

// A fixed argument written in the file: null, bool, integer, number, string or [x, y, z].
struct PersistentArg {
  MessageArg value;
};

template <>
struct FieldCodec<PersistentArg> {
  static constexpr const char* kName = "message argument";
  static bool Read(const Json& j, PersistentArg& out, ReadContext& ctx);
  static void Write(const PersistentArg& a, const WriteContext& ctx, Json& out);
};

struct PersistentCall {
  Ref<GameObject> target;
  std::string message;
  PersistentArg arg;  // none: the event's own value is passed (a slider's value, a toggle's state)

  static void Reflect(StructBuilder<PersistentCall>& b) {
    b.field("target", &PersistentCall::target).field("message", &PersistentCall::message).field("arg", &PersistentCall::arg);
  }
  // Sends the message to the target object's components; a missing target is a warning.
  void Send(const MessageArg& eventValue) const;
};

struct ListenerToken {
  std::uint64_t id = 0;
};

template <class... A>
class UIEvent {
 public:
  std::vector<PersistentCall> persistent;

  UIEvent() = default;
  // Copies made for templates and instances keep the file's actions, never code listeners.
  UIEvent(const UIEvent& o) : persistent(o.persistent) {}
  UIEvent& operator=(const UIEvent& o) {
    persistent = o.persistent;
    return *this;
  }

  ListenerToken AddListener(std::function<void(A...)> f) {
    listeners_.push_back({++nextId_, std::move(f)});
    return {nextId_};
  }
  void RemoveListener(ListenerToken token) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.id == token.id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Persistent actions first, then the listeners, each on a snapshot so a handler may change them.
  void Invoke(A... args) const {
    MessageArg value{};
    if constexpr (sizeof...(A) == 1) value = MessageArg(args...);
    const auto calls = persistent;
    for (const auto& c : calls) c.Send(value);
    const auto snapshot = listeners_;
    for (const auto& e : snapshot) e.f(args...);
  }

 private:
  struct Entry {
    std::uint64_t id;
    std::function<void(A...)> f;
  };
  std::vector<Entry> listeners_;
  std::uint64_t nextId_ = 0;
};

// In files an event is its list of persistent actions.
template <class... A>
struct FieldCodec<UIEvent<A...>> {
  using Calls = FieldCodec<std::vector<PersistentCall>>;
  static constexpr const char* kName = "event actions";
  static bool Read(const Json& j, UIEvent<A...>& out, ReadContext& ctx) { return Calls::Read(j, out.persistent, ctx); }
  static void Write(const UIEvent<A...>& e, const WriteContext& ctx, Json& out) {
    Calls::Write(e.persistent, ctx, out);
  }
  static void Remap(UIEvent<A...>& e, const RemapTable& map) { Calls::Remap(e.persistent, map); }
};

}  // namespace engine
