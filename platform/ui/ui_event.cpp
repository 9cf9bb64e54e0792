#include "platform/ui/ui_event.h"

#include "platform/core/log.h"

namespace engine {

bool FieldCodec<PersistentArg>::Read(const Json& j, PersistentArg& out, ReadContext& ctx) {
  if (j.is_null()) out.value = std::monostate{};
  else if (j.is_boolean()) out.value = j.get<bool>();
  else if (j.is_number_integer() || j.is_number_unsigned()) {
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

Json FieldCodec<PersistentArg>::Write(const PersistentArg& a, const WriteContext& ctx) {
  return std::visit(
      [&](const auto& v) -> Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<V, Vector3>) return FieldCodec<Vector3>::Write(v, ctx);
        else if constexpr (std::is_same_v<V, GameObject*>) return v ? Json(ctx.PathOf(v)) : Json(nullptr);
        else if constexpr (std::is_same_v<V, Component*>) return v ? Json(ctx.PathOf(&v->gameObject())) : Json(nullptr);
        else return v;
      },
      a.value);
}

void PersistentCall::Send(const MessageArg& eventValue) const {
  GameObject* t = target.get();
  if (!t) {
    Log::Warning("UI action '" + message + "' has no target object.");
    return;
  }
  const bool fixed = !std::holds_alternative<std::monostate>(arg.value);
  t->SendMessage(message, fixed ? arg.value : eventValue);
}

}  // namespace engine
