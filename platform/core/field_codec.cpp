/*
 * Converts engine values to and from JSON: numbers, text, vectors, rotations, colours, curves,
 * references and whole sets of named fields. ReadFieldsOf and WriteFieldsOf drive the work,
 * handing each JSON member to the read or write function of the field with that name. Vector,
 * colour and curve readers go through ReadFloats, which checks the shape before taking the
 * numbers. The ReadContext travels with every read: it holds the path of the current field, the
 * finiteOnly switch and the template lookup, and a mismatch is reported by returning ctx.Fail,
 * which ends the read at the first error.
 */
#include "platform/core/field_codec.h"

#include <nlohmann/json.hpp>

#include "platform/core/type_builder.h"

namespace engine {

// The words slot into messages after "got", so they carry their own article. Signed and unsigned
// integers are separate JSON kinds and both land in the default branch.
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

void WriteNull(Json& out) { out = nullptr; }
void WriteValue(Json& out, bool v) { out = v; }
void WriteValue(Json& out, long long v) { out = v; }
void WriteValue(Json& out, unsigned long long v) { out = v; }
void WriteValue(Json& out, double v) { out = v; }
void WriteValue(Json& out, const std::string& v) { out = v; }

// Starting from an empty array makes a count of zero come out as [] rather than null.
void WriteFloats(Json& out, const float* v, std::size_t count) {
  out = Json::array();
  for (std::size_t i = 0; i < count; ++i) out.push_back(v[i]);
}

// The result is a 64-bit pattern whatever the sign: -1 is stored as 2^64 - 1, and converting that
// to a signed type gives -1 back. On failure bits is left untouched.
bool ReadWholeNumber(const Json& j, long long min, unsigned long long max, unsigned long long& bits,
                     ReadContext& ctx) {
  if (j.is_number_integer()) {
    // Compare in the widest types of the value's own sign, so negatives never wrap.
    if (j.is_number_unsigned()) {
      const unsigned long long u = j.get<unsigned long long>();
      if (u > max) return ctx.Fail("integer out of range");
      bits = u;
    } else {
      const long long v = j.get<long long>();
      // The v > 0 test must come before the cast, since a negative v cast to unsigned would look
      // larger than max and be refused even when it is at or above min.
      if (v < min || (v > 0 && static_cast<unsigned long long>(v) > max)) return ctx.Fail("integer out of range");
      bits = static_cast<unsigned long long>(v);
    }
    return true;
  }
  // A float with a whole value, such as 3.0, counts as an integer, while 3.5 falls through to the
  // last error. Infinity passes the floor test and is stopped by the range check below.
  if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
    // Bounds as doubles: min is a power of two, max + 1 is twice (max / 2 + 1); both exact.
    const double d = j.get<double>();
    // Exclusive upper bound, reached without computing max + 1 in integers, which would overflow
    // to 0 for the largest 64-bit value. For max = 255 this gives 2 * (127 + 1) = 256, so 255.0
    // passes and 256.0 fails.
    const double end = 2.0 * static_cast<double>(max / 2 + 1);
    if (!(d >= static_cast<double>(min) && d < end)) return ctx.Fail("integer out of range");
    // Converting a negative double straight to an unsigned type is undefined, so it goes through
    // the signed type first.
    bits = d < 0 ? static_cast<unsigned long long>(static_cast<long long>(d)) : static_cast<unsigned long long>(d);
    return true;
  }
  return ctx.Fail("expected an integer, got " + JsonKind(j));
}

bool ReadNumber(const Json& j, double largest, double& out, ReadContext& ctx) {
  double d = 0;
  if (j.is_number()) {
    d = j.get<double>();
    // Only finite values are measured against largest; an infinity passes here and is judged by
    // finiteOnly below.
    if (std::isnan(d) || (std::isfinite(d) && std::fabs(d) > largest)) return ctx.Fail("number out of range");
  } else if (j.is_string() && (j == "inf" || j == "-inf")) {
    // JSON has no literal for infinity, so it is spelled as one of these two strings.
    d = j == "inf" ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
  } else {
    return ctx.Fail("expected a number, got " + JsonKind(j));
  }
  if (ctx.finiteOnly && !std::isfinite(d)) return ctx.Fail("expected a finite number");
  out = d;
  return true;
}

bool ReadArraySize(const Json& j, std::size_t& count, ReadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected an array, got " + JsonKind(j));
  count = j.size();
  return true;
}

// The const form does no bounds check, so i must be below the size that ReadArraySize reported.
const Json& ArrayItem(const Json& array, std::size_t i) { return array[i]; }
Json& ArrayItem(Json& array, std::size_t i) { return array[i]; }
// Creates count null items, ready to be filled in place through ArrayItem.
void MakeArray(Json& out, std::size_t count) { out = Json(Json::array_t(count)); }

bool FieldCodec<bool>::Read(const Json& j, bool& out, ReadContext& ctx) {
  if (!j.is_boolean()) return ctx.Fail("expected true or false, got " + JsonKind(j));
  out = j.get<bool>();
  return true;
}

bool FieldCodec<std::string>::Read(const Json& j, std::string& out, ReadContext& ctx) {
  if (!j.is_string()) return ctx.Fail("expected a string, got " + JsonKind(j));
  out = j.get<std::string>();
  return true;
}

// The out array needs room for maxCount values. Items the JSON doesn't supply keep what the caller
// put there, which is how optional trailing numbers get their defaults. A failure partway leaves
// the earlier items written, so callers here read into a local array.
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
  // Put back on success and failure alike. The saved value is restored instead of false because an
  // outer read may already have asked for finite numbers.
  ctx.finiteOnly = saved;
  return ok;
}

bool FieldCodec<Vector2>::Read(const Json& j, Vector2& out, ReadContext& ctx) {
  // Reading into a local first means out changes only once both numbers are good.
  float f[2];
  if (!ReadFiniteFloats(j, f, 2, ctx)) return false;
  out = {f[0], f[1]};
  return true;
}

void FieldCodec<Vector2>::Write(const Vector2& v, const WriteContext&, Json& out) {
  const float f[] = {v.x, v.y};
  WriteFloats(out, f, 2);
}

bool FieldCodec<Vector3>::Read(const Json& j, Vector3& out, ReadContext& ctx) {
  float f[3];
  if (!ReadFiniteFloats(j, f, 3, ctx)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

void FieldCodec<Vector3>::Write(const Vector3& v, const WriteContext&, Json& out) {
  const float f[] = {v.x, v.y, v.z};
  WriteFloats(out, f, 3);
}

bool FieldCodec<Vector4>::Read(const Json& j, Vector4& out, ReadContext& ctx) {
  float f[4];
  if (!ReadFiniteFloats(j, f, 4, ctx)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

void FieldCodec<Vector4>::Write(const Vector4& v, const WriteContext&, Json& out) {
  const float f[] = {v.x, v.y, v.z, v.w};
  WriteFloats(out, f, 4);
}

// A rotation is stored as three Euler angles, not four components, so an array of four numbers is
// refused. Write produces the same three-number form.
bool FieldCodec<Quaternion>::Read(const Json& j, Quaternion& out, ReadContext& ctx) {
  float f[3];
  if (!ReadFiniteFloats(j, f, 3, ctx)) return false;
  out = Quaternion::Euler(f[0], f[1], f[2]);
  return true;
}

void FieldCodec<Quaternion>::Write(const Quaternion& q, const WriteContext& ctx, Json& out) {
  FieldCodec<Vector3>::Write(q.eulerAngles(), ctx, out);
}

void FieldCodec<Color>::Write(const Color& c, const WriteContext&, Json& out) {
  const float f[] = {c.r, c.g, c.b, c.a};
  WriteFloats(out, f, 4);
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    auto c = Color::FromHex(j.get<std::string>());
    if (!c) return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = *c;
    return true;
  }
  // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
  float f[4] = {0, 0, 0, 1};
  if (!ReadFloats(j, f, 3, 4, ctx)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

// { "mode": "linear" | "smooth", "keys": [[t, v], [t, v, inTangent, outTangent], ...] };
// a key without tangents gets automatic ones.
bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, ReadContext& ctx) {
  if (!j.is_object() || !j.contains("keys")) return ctx.Fail("expected a curve { \"keys\": [[t, v], ...] }");
  // Built aside and moved into out at the end, so a bad key leaves the old curve whole. Without a
  // "mode" the curve keeps its default one.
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
    // ReadFloats accepts any length from 2 to 4, so a key with one tangent but not the other has
    // to be refused separately.
    if (k.size() == 3) return ctx.Fail("a key is [t, v] or [t, v, inTangent, outTangent]");
    Keyframe key{f[0], f[1], f[2], f[3]};
    // [0, 1] gets automatic tangents and the zeros in f are mere placeholders; [0, 1, 0, 0] has
    // explicit flat tangents.
    key.autoTangents = k.size() == 2;
    curve.AddKey(key);
  }
  out = std::move(curve);
  return true;
}

void FieldCodec<AnimationCurve>::Write(const AnimationCurve& c, const WriteContext&, Json& out) {
  Json keys = Json::array();
  // Automatic tangents are left out on purpose: the length of a key is what tells Read whether
  // they are automatic, so writing them would freeze them as explicit ones.
  for (const Keyframe& k : c.keys)
    keys.push_back(k.autoTangents ? Json::array({k.time, k.value})
                                  : Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  out = {{"mode", c.mode == CurveKeyMode::Linear ? "linear" : "smooth"}, {"keys", keys}};
}

// Records only the path and the optional component type; nothing is looked up here. JSON null is a
// valid empty reference.
bool ReadRefInFile(const Json& j, RefInFile& out, ReadContext& ctx) {
  out = {};
  if (j.is_null()) return true;
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
    return ctx.Fail("expected a reference { \"ref\": PATH }, got " + JsonKind(j));
  if (j.contains("component")) {
    if (!j["component"].is_string()) return ctx.Fail("\"component\" must be a type name");
    out.component = j["component"].get<std::string>();
  }
  out.path = j["ref"].get<std::string>();
  // Cleared only after all checks, so a failed read leaves out in its reset state.
  out.null = false;
  return true;
}

bool FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, ReadContext& ctx) {
  out = {};
  if (j.is_null()) return true;
  if (!j.is_object() || !j.contains("template") || !j["template"].is_string())
    return ctx.Fail("expected a template reference { \"template\": NAME }, got " + JsonKind(j));
  const std::string name = j["template"].get<std::string>();
  // The name is resolved right away. A context with no lookup function fails in the same way as an
  // unknown name.
  out.target = ctx.findTemplate ? ctx.findTemplate(name) : nullptr;
  if (!out.target) return ctx.Fail("no template named '" + name + "'");
  return true;
}

// Walks the members present in the JSON, so a field that isn't mentioned keeps its current value,
// and a misspelt name is an error instead of being ignored. Fields read before a failure stay
// changed.
bool ReadFieldsOf(void* owner, const std::vector<FieldInfo>& fields, const Json& j, ReadContext& ctx,
                  const char* what) {
  if (!j.is_object()) return ctx.Fail(std::string("expected an object (") + what + "), got " + JsonKind(j));
  const std::string base = ctx.field;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Extends the path for nested reads: with base "body" and key "mass" the field is read as
    // "body.mass". An error returns without restoring the path, so it still names the failing
    // field; success puts base back for the caller.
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

void WriteFieldsOf(const void* owner, const std::vector<FieldInfo>& fields, const WriteContext& ctx, Json& out) {
  // An owner with no fields is written as {}, which ReadFieldsOf accepts, where null would be
  // refused.
  out = Json::object();
  for (const FieldInfo& f : fields) f.write(owner, ctx, out[f.name]);
}

}  // namespace engine
