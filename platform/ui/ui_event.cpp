/*
 * Converts fixed event arguments between JSON and the MessageArg variant, and delivers a
 * persistent call as a named message. Read picks the alternative from the JSON kind, Write from
 * the type held.
 */
#include "platform/ui/ui_event.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace engine {

bool FieldCodec<PersistentArg>::Read(const Json& j, PersistentArg& out, ReadContext& ctx) {
  if (j.is_null()) out.value = std::monostate{};
  else if (j.is_boolean()) out.value = j.get<bool>();
  else if (j.is_number_integer() || j.is_number_unsigned()) {
    // Integers are tested before floats, so 3 is held as an int and 3.0 as a float; a number the
    // int codec refuses fails the whole read.
    int i = 0;
    if (!FieldCodec<int>::Read(j, i, ctx)) return false;
    out.value = i;
  } else if (j.is_number_float()) out.value = j.get<float>();
  else if (j.is_string()) out.value = j.get<std::string>();
  else if (j.is_array()) {
    Vector3 v;
    if (!FieldCodec<Vector3>::Read(j, v, ctx)) return false;
    out.value = v;
  } else {
    return ctx.Fail("expected null, a boolean, a number, a string or [x, y, z], got " + JsonKind(j));
  }
  return true;
}

void FieldCodec<PersistentArg>::Write(const PersistentArg& a, const WriteContext& ctx, Json& out) {
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // An empty argument and a null object pointer both become null.
        if constexpr (std::is_same_v<V, std::monostate>) out = nullptr;
        else if constexpr (std::is_same_v<V, Vector3>) FieldCodec<Vector3>::Write(v, ctx, out);
        else if constexpr (std::is_same_v<V, GameObject*>) out = v ? Json(ctx.PathOf(v)) : Json(nullptr);
        else if constexpr (std::is_same_v<V, Component*>) out = v ? Json(ctx.PathOf(&v->gameObject())) : Json(nullptr);
        else out = v;
      },
      a.value);
}

void PersistentCall::Send(const MessageArg& eventValue) const {
  GameObject* t = target.get();
  if (!t) {
    Log::Warning("UI action '" + message + "' has no target object.");
    return;
  }
  // Only an empty argument lets the event's value through: with a slider at 0.5, null sends 0.5
  // and 1 sends 1. False, 0 and an empty string count as fixed.
  const bool fixed = !std::holds_alternative<std::monostate>(arg.value);
  t->SendMessage(message, fixed ? arg.value : eventValue);
}

}  // namespace engine
