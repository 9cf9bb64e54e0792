// How each reflected field type is read from JSON, written to the dump, copied
// and remapped: bool, int, float ("inf" for infinity), string, vectors,
// quaternion (Euler degrees), colour, curve, arrays, enums, references,
// template references and reflected structs.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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

template <>
struct FieldCodec<bool> {
  static constexpr const char* kName = "bool";
  static bool Read(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false, got " + JsonKind(j));
    out = j.get<bool>();
    return true;
  }
  static Json Write(const bool& v, const WriteContext&) { return v; }
};

template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct FieldCodec<I> {
  static constexpr const char* kName = "int";
  static bool Read(const Json& j, I& out, ReadContext& ctx) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
      // Compare in the widest types of the value's own sign, so negatives never wrap.
      const bool fits = j.is_number_unsigned()
                            ? j.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<I>::max())
                            : std::in_range<I>(j.get<long long>());
      if (!fits) return ctx.Fail("integer out of range");
      out = j.is_number_unsigned() ? static_cast<I>(j.get<unsigned long long>()) : static_cast<I>(j.get<long long>());
      return true;
    }
    if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
      // Bounds as doubles: min is a power of two, max + 1 is twice (max / 2 + 1); both exact.
      const double d = j.get<double>();
      const double end = 2.0 * static_cast<double>(std::numeric_limits<I>::max() / 2 + 1);
      if (!(d >= static_cast<double>(std::numeric_limits<I>::min()) && d < end))
        return ctx.Fail("integer out of range");
      out = static_cast<I>(d);
      return true;
    }
    return ctx.Fail("expected an integer, got " + JsonKind(j));
  }
  static Json Write(const I& v, const WriteContext&) { return v; }
};

template <class F>
  requires std::is_floating_point_v<F>
struct FieldCodec<F> {
  static constexpr const char* kName = "float";
  static bool Read(const Json& j, F& out, ReadContext& ctx) {
    double d = 0;
    if (j.is_number()) {
      d = j.get<double>();
      if (std::isnan(d) || (std::isfinite(d) && std::fabs(d) > std::numeric_limits<F>::max()))
        return ctx.Fail("number out of range");
    } else if (j.is_string() && (j == "inf" || j == "-inf")) {
      d = j == "inf" ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    } else {
      return ctx.Fail("expected a number, got " + JsonKind(j));
    }
    if (ctx.finiteOnly && !std::isfinite(d)) return ctx.Fail("expected a finite number");
    out = static_cast<F>(d);
    return true;
  }
  static Json Write(const F& v, const WriteContext&) {
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    if (std::isnan(v)) return nullptr;
    return v;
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
  static Json Write(const E& v, const WriteContext&) { return static_cast<long long>(v); }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kName = "string";
  static bool Read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string, got " + JsonKind(j));
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v, const WriteContext&) { return v; }
};

// Fixed-size float tuples: [x, y], [x, y, z], [r, g, b(, a)].
bool ReadFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount, ReadContext& ctx);
// The same for positions, rotations and scales: every number finite.
bool ReadFiniteFloats(const Json& j, float* out, std::size_t count, ReadContext& ctx);

template <>
struct FieldCodec<Vector2> {
  static constexpr const char* kName = "Vector2";
  static bool Read(const Json& j, Vector2& out, ReadContext& ctx) {
    float f[2];
    if (!ReadFiniteFloats(j, f, 2, ctx)) return false;
    out = {f[0], f[1]};
    return true;
  }
  static Json Write(const Vector2& v, const WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
  static constexpr const char* kName = "Vector3";
  static bool Read(const Json& j, Vector3& out, ReadContext& ctx) {
    float f[3];
    if (!ReadFiniteFloats(j, f, 3, ctx)) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
  static Json Write(const Vector3& v, const WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vector4> {
  static constexpr const char* kName = "Vector4";
  static bool Read(const Json& j, Vector4& out, ReadContext& ctx) {
    float f[4];
    if (!ReadFiniteFloats(j, f, 4, ctx)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static Json Write(const Vector4& v, const WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldCodec<Quaternion> {
  static constexpr const char* kName = "rotation (Euler degrees)";
  static bool Read(const Json& j, Quaternion& out, ReadContext& ctx) {
    float f[3];
    if (!ReadFiniteFloats(j, f, 3, ctx)) return false;
    out = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
  }
  static Json Write(const Quaternion& q, const WriteContext& ctx) {
    return FieldCodec<Vector3>::Write(q.eulerAngles(), ctx);
  }
};

template <>
struct FieldCodec<Color> {
  static constexpr const char* kName = "Color";
  static bool Read(const Json& j, Color& out, ReadContext& ctx);
  static Json Write(const Color& c, const WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<AnimationCurve> {
  static constexpr const char* kName = "curve";
  static bool Read(const Json& j, AnimationCurve& out, ReadContext& ctx);
  static Json Write(const AnimationCurve& c, const WriteContext&);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kName = "array";
  static bool Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected an array, got " + JsonKind(j));
    out.clear();
    out.resize(j.size());
    const std::string field = ctx.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      if (!FieldCodec<T>::Read(j[i], out[i], ctx)) return false;
    }
    ctx.field = field;
    return true;
  }
  static Json Write(const std::vector<T>& v, const WriteContext& ctx) {
    Json a = Json::array();
    for (const T& e : v) a.push_back(FieldCodec<T>::Write(e, ctx));
    return a;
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

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* kName = "reference";
  static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
      return ctx.Fail("expected a reference { \"ref\": PATH }, got " + JsonKind(j));
    std::string component;
    if (j.contains("component")) {
      if (!j["component"].is_string()) return ctx.Fail("\"component\" must be a type name");
      component = j["component"].get<std::string>();
    }
    Ref<T>* slot = &out;
    ctx.deferRef(j["ref"].get<std::string>(), component, ctx.base,
                 [slot](GameObject* target, const std::string& comp, ReadContext& c) {
                   return AssignRef(*slot, target, comp, c);
                 },
                 ctx.Where());
    return true;
  }
  static Json Write(const Ref<T>& r, const WriteContext& ctx) {
    T* p = r.get();
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return ctx.PathOf(p);
    else if constexpr (std::is_same_v<T, Transform>) return ctx.PathOf(&p->gameObject());
    else return ctx.PathOf(&p->gameObject());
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
  static Json Write(const TemplateRef& t, const WriteContext&) {
    return t.target ? Json(t.target->name) : Json(nullptr);
  }
};

// Reads the fields of a reflected struct from a JSON object (what: a word for errors).
bool ReadFieldsOf(void* owner, const std::vector<FieldInfo>& fields, const Json& j, ReadContext& ctx,
                  const char* what);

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
  static Json Write(const S& v, const WriteContext& ctx) {
    Json o = Json::object();
    for (const FieldInfo& f : Fields()) o[f.name] = f.write(&v, ctx);
    return o;
  }
  static void Remap(S& v, const RemapTable& map) {
    for (const FieldInfo& f : Fields())
      if (f.remap) f.remap(&v, map);
  }
};

}  // namespace engine
