// How each reflected field type is read from JSON, written to the dump, copied
// and remapped: bool, int, float ("inf" for infinity), string, vectors,
// quaternion (Euler degrees), colour, curve, arrays, enums, references,
// template references and reflected structs. Only the JSON library's forward
// declarations are included here: every component header includes this file,
// so the JSON work itself is done out of line, in field_codec.cpp.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/data_context.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/reflection.h"
#include "platform/core/template.h"
#include "platform/math/color.h"
#include "platform/math/curve.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {

using Json = nlohmann::json;

template <class T, class = void>
struct FieldCodec;  // no codec: the type cannot be a reflected field

template <class S> class StructBuilder;

// A plain struct becomes a reflectable field type by declaring
//   static void Reflect(StructBuilder<S>& b) { b.field("a", &S::a); ... }
template <class S>
concept ReflectedStruct = requires(StructBuilder<S>& b) { S::Reflect(b); };

template <class T>
concept HasRemap = requires(T& v, const RemapTable& m) { FieldCodec<T>::Remap(v, m); };

std::string JsonKind(const Json& j);  // "a string", "a number", ... for messages

// The JSON side of the templates below. A codec's Write always sets `out`.
void WriteNull(Json& out);
void WriteValue(Json& out, bool v);
void WriteValue(Json& out, long long v);
void WriteValue(Json& out, unsigned long long v);
void WriteValue(Json& out, double v);
void WriteValue(Json& out, const std::string& v);
void WriteFloats(Json& out, const float* v, std::size_t count);
// A whole number within [min, max], given back as its two's-complement bits.
bool ReadWholeNumber(const Json& j, long long min, unsigned long long max, unsigned long long& bits,
                     ReadContext& ctx);
// A number no larger than `largest` in magnitude, or "inf" / "-inf" where infinity may be given.
bool ReadNumber(const Json& j, double largest, double& out, ReadContext& ctx);
// An array's length (false after ctx.Fail when j is no array), and its elements.
bool ReadArraySize(const Json& j, std::size_t& count, ReadContext& ctx);
const Json& ArrayItem(const Json& array, std::size_t i);
Json& ArrayItem(Json& array, std::size_t i);
void MakeArray(Json& out, std::size_t count);  // `count` nulls

template <>
struct FieldCodec<bool> {
  static constexpr const char* kName = "bool";
  static bool Read(const Json& j, bool& out, ReadContext& ctx);
  static void Write(const bool& v, const WriteContext&, Json& out) { WriteValue(out, v); }
};

template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct FieldCodec<I> {
  static constexpr const char* kName = "int";
  static bool Read(const Json& j, I& out, ReadContext& ctx) {
    unsigned long long bits = 0;
    if (!ReadWholeNumber(j, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), bits, ctx)) return false;
    out = static_cast<I>(bits);
    return true;
  }
  static void Write(const I& v, const WriteContext&, Json& out) {
    if constexpr (std::is_signed_v<I>) WriteValue(out, static_cast<long long>(v));
    else WriteValue(out, static_cast<unsigned long long>(v));
  }
};

template <class F>
  requires std::is_floating_point_v<F>
struct FieldCodec<F> {
  static constexpr const char* kName = "float";
  static bool Read(const Json& j, F& out, ReadContext& ctx) {
    double d = 0;
    if (!ReadNumber(j, static_cast<double>(std::numeric_limits<F>::max()), d, ctx)) return false;
    out = static_cast<F>(d);
    return true;
  }
  static void Write(const F& v, const WriteContext&, Json& out) {
    if (std::isinf(v)) WriteValue(out, std::string(v > 0 ? "inf" : "-inf"));
    else if (std::isnan(v)) WriteNull(out);
    else WriteValue(out, static_cast<double>(v));
  }
};

template <class E>
  requires std::is_enum_v<E>
struct FieldCodec<E> {
  static constexpr const char* kName = "int";
  static bool Read(const Json& j, E& out, ReadContext& ctx) {
    std::underlying_type_t<E> raw{};
    if (!FieldCodec<std::underlying_type_t<E>>::Read(j, raw, ctx)) return false;
    out = static_cast<E>(raw);
    return true;
  }
  static void Write(const E& v, const WriteContext&, Json& out) { WriteValue(out, static_cast<long long>(v)); }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kName = "string";
  static bool Read(const Json& j, std::string& out, ReadContext& ctx);
  static void Write(const std::string& v, const WriteContext&, Json& out) { WriteValue(out, v); }
};

// Fixed-size float tuples: [x, y], [x, y, z], [r, g, b(, a)].
bool ReadFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount, ReadContext& ctx);
// The same for positions, rotations and scales: every number finite.
bool ReadFiniteFloats(const Json& j, float* out, std::size_t count, ReadContext& ctx);

template <>
struct FieldCodec<Vector2> {
  static constexpr const char* kName = "Vector2";
  static bool Read(const Json& j, Vector2& out, ReadContext& ctx);
  static void Write(const Vector2& v, const WriteContext&, Json& out);
};

template <>
struct FieldCodec<Vector3> {
  static constexpr const char* kName = "Vector3";
  static bool Read(const Json& j, Vector3& out, ReadContext& ctx);
  static void Write(const Vector3& v, const WriteContext&, Json& out);
};

template <>
struct FieldCodec<Vector4> {
  static constexpr const char* kName = "Vector4";
  static bool Read(const Json& j, Vector4& out, ReadContext& ctx);
  static void Write(const Vector4& v, const WriteContext&, Json& out);
};

template <>
struct FieldCodec<Quaternion> {
  static constexpr const char* kName = "rotation (Euler degrees)";
  static bool Read(const Json& j, Quaternion& out, ReadContext& ctx);
  static void Write(const Quaternion& q, const WriteContext& ctx, Json& out);
};

template <>
struct FieldCodec<Color> {
  static constexpr const char* kName = "Color";
  static bool Read(const Json& j, Color& out, ReadContext& ctx);
  static void Write(const Color& c, const WriteContext&, Json& out);
};

template <>
struct FieldCodec<AnimationCurve> {
  static constexpr const char* kName = "curve";
  static bool Read(const Json& j, AnimationCurve& out, ReadContext& ctx);
  static void Write(const AnimationCurve& c, const WriteContext&, Json& out);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kName = "array";
  static bool Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    std::size_t count = 0;
    if (!ReadArraySize(j, count, ctx)) return false;
    out.clear();
    out.resize(count);
    const std::string field = ctx.field;
    for (std::size_t i = 0; i < count; ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      if (!FieldCodec<T>::Read(ArrayItem(j, i), out[i], ctx)) return false;
    }
    ctx.field = field;
    return true;
  }
  static void Write(const std::vector<T>& v, const WriteContext& ctx, Json& out) {
    MakeArray(out, v.size());
    for (std::size_t i = 0; i < v.size(); ++i) FieldCodec<T>::Write(v[i], ctx, ArrayItem(out, i));
  }
  static void Remap(std::vector<T>& v, const RemapTable& map)
    requires HasRemap<T>
  {
    for (T& e : v) FieldCodec<T>::Remap(e, map);
  }
};

// Resolves a referenced object to what a Ref<T> field holds.
template <class T>
bool AssignRef(Ref<T>& out, GameObject* target, const std::string& component, ReadContext& ctx) {
  if constexpr (std::is_same_v<T, GameObject>) {
    out = target;
  } else if constexpr (std::is_same_v<T, Transform>) {
    out = &target->transform();
  } else {
    T* found = nullptr;
    if (!component.empty()) {
      found = dynamic_cast<T*>(target->GetComponent(component));
      if (!found) return ctx.Fail("no component " + component + " of the expected type on " + target->path());
    } else {
      found = target->template GetComponent<T>();
      if (!found) return ctx.Fail("no component of the expected type on " + target->path());
    }
    out = found;
  }
  return true;
}

// What a reference field gives in a file: null, or { "ref": PATH(, "component": TYPE) }.
struct RefInFile {
  bool null = true;
  std::string path;
  std::string component;
};
bool ReadRefInFile(const Json& j, RefInFile& out, ReadContext& ctx);

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* kName = "reference";
  static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
    out = nullptr;
    RefInFile given;
    if (!ReadRefInFile(j, given, ctx)) return false;
    if (given.null) return true;
    Ref<T>* slot = &out;
    ctx.deferRef(std::move(given.path), given.component, ctx.base,
                 [slot](GameObject* target, const std::string& comp, ReadContext& c) {
                   return AssignRef(*slot, target, comp, c);
                 },
                 ctx.Where());
    return true;
  }
  static void Write(const Ref<T>& r, const WriteContext& ctx, Json& out) {
    T* p = r.get();
    if (!p) WriteNull(out);
    else if constexpr (std::is_same_v<T, GameObject>) WriteValue(out, ctx.PathOf(p));
    else WriteValue(out, ctx.PathOf(&p->gameObject()));
  }
  static void Remap(Ref<T>& r, const RemapTable& map) {
    T* p = r.get();
    if (!p) return;
    if (Object* to = map.Find(RefTraits<T>::ToObject(p))) r = RefTraits<T>::FromObject(to);
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static constexpr const char* kName = "template reference";
  static bool Read(const Json& j, TemplateRef& out, ReadContext& ctx);
  static void Write(const TemplateRef& t, const WriteContext&, Json& out) {
    if (t.target) WriteValue(out, t.target->name);
    else WriteNull(out);
  }
};

// Reads the fields of a reflected struct from a JSON object (what: a word for errors).
bool ReadFieldsOf(void* owner, const std::vector<FieldInfo>& fields, const Json& j, ReadContext& ctx,
                  const char* what);
// Writes them as a JSON object.
void WriteFieldsOf(const void* owner, const std::vector<FieldInfo>& fields, const WriteContext& ctx, Json& out);

// The members are defined in the class: clang 14 matches out-of-line definitions
// of a constrained partial specialization against the wrong one.
template <ReflectedStruct S>
struct FieldCodec<S> {
  static constexpr const char* kName = "object";
  static const std::vector<FieldInfo>& Fields() {
    static const std::vector<FieldInfo> fields = [] {
      std::vector<FieldInfo> f;
      StructBuilder<S> b(f);
      S::Reflect(b);
      return f;
    }();
    return fields;
  }
  static bool Read(const Json& j, S& out, ReadContext& ctx) { return ReadFieldsOf(&out, Fields(), j, ctx, "struct"); }
  static void Write(const S& v, const WriteContext& ctx, Json& out) { WriteFieldsOf(&v, Fields(), ctx, out); }
  static void Remap(S& v, const RemapTable& map) {
    for (const FieldInfo& f : Fields())
      if (f.remap) f.remap(&v, map);
  }
};

}  // namespace engine
