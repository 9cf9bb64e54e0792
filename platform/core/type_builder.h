// The registration side of reflection: TypeBuilder<C> for components and
// StructBuilder<S> for plain structs used as field types.
//   Registry::Get().Add<Spinner>("Spinner").field("speed", &Spinner::speed).message("Pause", &Spinner::Pause);
#pragma once

#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace engine {

// Finite: a file may not give the field "inf" (vertices, heights); floats take it by default.
enum class Numbers { Any, Finite };

// The registry hands a field its owner as an untyped pointer to `Held` (a struct
// itself, a component its Component part); `Holder` is the registered class, and
// the member may belong to any of its bases, also one that is not the first.
template <class Held, class Holder, class Owner, class T>
FieldInfo MakeField(std::string name, T Owner::*member, Numbers numbers = Numbers::Any) {
  static_assert(std::is_base_of_v<Owner, Holder>);
  const auto owned = [](void* owner) -> Owner& { return *static_cast<Holder*>(static_cast<Held*>(owner)); };
  const auto ownedConst = [](const void* owner) -> const Owner& {
    return *static_cast<const Holder*>(static_cast<const Held*>(owner));
  };
  FieldInfo f;
  f.name = std::move(name);
  f.typeName = FieldCodec<T>::kName;
  f.read = [member, owned, numbers](void* owner, const Json& j, ReadContext& ctx) {
    const bool saved = ctx.finiteOnly;
    ctx.finiteOnly = saved || numbers == Numbers::Finite;
    const bool ok = FieldCodec<T>::Read(j, owned(owner).*member, ctx);
    ctx.finiteOnly = saved;
    return ok;
  };
  f.write = [member, ownedConst](const void* owner, const WriteContext& ctx, Json& out) {
    FieldCodec<T>::Write(ownedConst(owner).*member, ctx, out);
  };
  f.copy = [member, owned, ownedConst](const void* from, void* to) { owned(to).*member = ownedConst(from).*member; };
  if constexpr (HasRemap<T>) {
    f.remap = [member, owned](void* owner, const RemapTable& map) { FieldCodec<T>::Remap(owned(owner).*member, map); };
  }
  return f;
}

template <class S>
class StructBuilder {
 public:
  explicit StructBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}
  template <class T>
  StructBuilder& field(std::string name, T S::*member) {
    fields_.push_back(MakeField<S, S>(std::move(name), member));
    return *this;
  }

 private:
  std::vector<FieldInfo>& fields_;
};

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type, bool active) : type_(type), active_(active) {}

  // Designer and run-time fields, in declaration order. "type" and "enabled" are
  // taken by every component's own entries in files and the dump.
  template <class T, class Owner>
  TypeBuilder& field(std::string name, T Owner::*member, Numbers numbers = Numbers::Any) {
    static_assert(std::is_base_of_v<Owner, C>);
    if (name == "type" || name == "enabled") Log::Error("A field may not be called '" + name + "'.");
    if (active_) type_.fields.push_back(MakeField<Component, C>(std::move(name), member, numbers));
    return *this;
  }

  // A message handler with no argument or one argument.
  template <class Owner>
  TypeBuilder& message(std::string name, void (Owner::*handler)()) {
    if (active_)
      type_.messages[name] = [handler](Component& c, const MessageArg&) { (static_cast<C&>(c).*handler)(); };
    return *this;
  }
  template <class Owner, class A>
  TypeBuilder& message(std::string name, void (Owner::*handler)(A)) {
    if (active_)
      type_.messages[name] = [handler, name](Component& c, const MessageArg& arg) {
        auto value = ConvertMessageArg<std::remove_cvref_t<A>>(arg);
        if (!value) {
          Log::Warning("Message '" + name + "' to " + type_name(c) + " has an argument of the wrong type.");
          return;
        }
        (static_cast<C&>(c).*handler)(*value);
      };
    return *this;
  }

 private:
  static std::string type_name(const Component& c) { return std::string(c.typeName()); }
  ComponentType& type_;
  bool active_;
};

// True when C (or a base between it and Component) overrides one of the 3D
// collision or trigger callbacks: the member pointer then names that class.
template <class C>
constexpr bool kReceivesPhysicsEvents =
    !std::is_same_v<decltype(&C::OnCollisionEnter), void (Component::*)(const Collision&)> ||
    !std::is_same_v<decltype(&C::OnCollisionStay), void (Component::*)(const Collision&)> ||
    !std::is_same_v<decltype(&C::OnCollisionExit), void (Component::*)(const Collision&)> ||
    !std::is_same_v<decltype(&C::OnTriggerEnter), void (Component::*)(Collider&)> ||
    !std::is_same_v<decltype(&C::OnTriggerStay), void (Component::*)(Collider&)> ||
    !std::is_same_v<decltype(&C::OnTriggerExit), void (Component::*)(Collider&)>;

template <class C>
constexpr bool kReceivesVisibilityEvents = !std::is_same_v<decltype(&C::OnBecameVisible), void (Component::*)()> ||
                                           !std::is_same_v<decltype(&C::OnBecameInvisible), void (Component::*)()>;

template <class C>
constexpr unsigned kFrameCalls =
    (std::is_same_v<decltype(&C::FixedUpdate), void (Component::*)()> ? 0u : FrameCallBit(kFixedUpdateCall)) |
    (std::is_same_v<decltype(&C::Update), void (Component::*)()> ? 0u : FrameCallBit(kUpdateCall)) |
    (std::is_same_v<decltype(&C::LateUpdate), void (Component::*)()> ? 0u : FrameCallBit(kLateUpdateCall));

template <class C>
TypeBuilder<C> Registry::Add(std::string name) {
  static_assert(std::is_base_of_v<Component, C>);
  bool inserted = false;
  ComponentType* type = Insert(std::move(name), std::type_index(typeid(C)),
                               [] { return std::unique_ptr<Component>(new C()); }, inserted);
  if (inserted) {
    type->receivesPhysicsEvents = kReceivesPhysicsEvents<C>;
    type->receivesVisibilityEvents = kReceivesVisibilityEvents<C>;
    type->frameCalls = kFrameCalls<C>;
  }
  return TypeBuilder<C>(*type, inserted);
}

}  // namespace engine

namespace engine {

// Registers C under name; C may declare `static void Reflect(TypeBuilder<C>&)`
// beside its fields to list them and its message handlers.
template <class C>
void RegisterComponent(std::string name) {
  TypeBuilder<C> b = Registry::Get().Add<C>(std::move(name));
  if constexpr (requires { C::Reflect(b); }) C::Reflect(b);
}

}  // namespace engine
