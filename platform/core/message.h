// The one optional argument of a named message ("Pause" true, "Get_ID_Script"
// with a component, "Destroy" with none), and conversion to a handler's type.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/math/vector3.h"

namespace engine {

class GameObject;
class Component;
class Object;

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Vector3, GameObject*, Component*>;

// Numbers convert between bool, int and float; a component converts to the handler's
// component type, or to an interface it implements, when it is one. Anything else
// does not convert.
// A component type, or an interface (a polymorphic class that is no engine object) a component may implement.
template <class X>
constexpr bool IsComponentView =
    std::is_base_of_v<Component, X> || (std::is_polymorphic_v<X> && !std::is_base_of_v<Object, X>);

template <class T>
std::optional<T> ConvertMessageArg(const MessageArg& arg) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int> || std::is_same_v<U, float>) {
    if (auto* b = std::get_if<bool>(&arg)) return static_cast<U>(*b);
    if (auto* i = std::get_if<int>(&arg)) return static_cast<U>(*i);
    if (auto* f = std::get_if<float>(&arg)) return static_cast<U>(*f);
    return std::nullopt;
  } else if constexpr (std::is_pointer_v<U> && IsComponentView<std::remove_pointer_t<U>>) {
    if (auto* c = std::get_if<Component*>(&arg)) {
      if (!*c) return U{nullptr};
      if (auto* t = dynamic_cast<U>(*c)) return t;
    }
    return std::nullopt;
  } else {
    if (auto* v = std::get_if<U>(&arg)) return *v;
    return std::nullopt;
  }
}

}  // namespace engine
