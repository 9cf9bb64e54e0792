#include "platform/core/field_codec.h"

#include "platform/core/type_builder.h"

namespace engine {

std::string JsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number";
    default: return "an integer";
  }
}

bool ReadFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount, ReadContext& ctx) {
  const std::string want = minCount == maxCount ? std::to_string(minCount) : std::to_string(minCount) + " to " +
                                                                                   std::to_string(maxCount);
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    return ctx.Fail("expected an array of " + want + " numbers, got " + JsonKind(j));
  for (std::size_t i = 0; i < j.size(); ++i)
    if (!FieldCodec<float>::Read(j[i], out[i], ctx)) return false;
  return true;
}

bool ReadFiniteFloats(const Json& j, float* out, std::size_t count, ReadContext& ctx) {
  const bool saved = ctx.finiteOnly;
  ctx.finiteOnly = true;
  const bool ok = ReadFloats(j, out, count, count, ctx);
  ctx.finiteOnly = saved;
  return ok;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    auto c = Color::FromHex(j.get<std::string>());
    if (!c) return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = *c;
    return true;
  }
  float f[4] = {0, 0, 0, 1};
  if (!ReadFloats(j, f, 3, 4, ctx)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

// { "mode": "linear" | "smooth", "keys": [[t, v], [t, v, inTangent, outTangent], ...] };
// a key without tangents gets automatic ones.
bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, ReadContext& ctx) {
  if (!j.is_object() || !j.contains("keys")) return ctx.Fail("expected a curve { \"keys\": [[t, v], ...] }");
  AnimationCurve curve;
  if (j.contains("mode")) {
    if (j["mode"] == "linear") curve.mode = CurveKeyMode::Linear;
    else if (j["mode"] == "smooth") curve.mode = CurveKeyMode::Smooth;
    else return ctx.Fail("a curve's mode is \"linear\" or \"smooth\"");
  }
  if (!j["keys"].is_array()) return ctx.Fail("a curve's keys are an array");
  for (const Json& k : j["keys"]) {
    float f[4] = {0, 0, 0, 0};
    if (!ReadFloats(k, f, 2, 4, ctx)) return false;
    if (k.size() == 3) return ctx.Fail("a key is [t, v] or [t, v, inTangent, outTangent]");
    Keyframe key{f[0], f[1], f[2], f[3]};
    key.autoTangents = k.size() == 2;
    curve.AddKey(key);
  }
  out = std::move(curve);
  return true;
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& c, const WriteContext&) {
  Json keys = Json::array();
  for (const Keyframe& k : c.keys)
    keys.push_back(k.autoTangents ? Json::array({k.time, k.value})
                                  : Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return {{"mode", c.mode == CurveKeyMode::Linear ? "linear" : "smooth"}, {"keys", keys}};
}

bool FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, ReadContext& ctx) {
  out = {};
  if (j.is_null()) return true;
  if (!j.is_object() || !j.contains("template") || !j["template"].is_string())
    return ctx.Fail("expected a template reference { \"template\": NAME }, got " + JsonKind(j));
  const std::string name = j["template"].get<std::string>();
  out.target = ctx.findTemplate ? ctx.findTemplate(name) : nullptr;
  if (!out.target) return ctx.Fail("no template named '" + name + "'");
  return true;
}

bool ReadFieldsOf(void* owner, const std::vector<FieldInfo>& fields, const Json& j, ReadContext& ctx,
                  const char* what) {
  if (!j.is_object()) return ctx.Fail(std::string("expected an object (") + what + "), got " + JsonKind(j));
  const std::string base = ctx.field;
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.field = base + "." + it.key();
    const FieldInfo* found = nullptr;
    for (const FieldInfo& f : fields)
      if (f.name == it.key()) found = &f;
    if (!found) return ctx.Fail("unknown field");
    if (!found->read(owner, it.value(), ctx)) return false;
  }
  ctx.field = base;
  return true;
}

}  // namespace engine
