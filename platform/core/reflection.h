// Reflection: each component type registers its name, fields and message
// handlers once, beside its declaration. The registry serves scene loading,
// copying object trees, the scene dump and sending messages by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/frame_call.h"
#include "platform/core/message.h"

namespace engine {

class Component;
class ReadContext;
class WriteContext;
class RemapTable;

// One reflected field of a component or of a reflected struct. `owner` is the
// component or struct that holds the field.
struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<bool(void* owner, const nlohmann::json& value, ReadContext& ctx)> read;
  std::function<void(const void* owner, const WriteContext& ctx, nlohmann::json& out)> write;
  std::function<void(const void* from, void* to)> copy;
  std::function<void(void* owner, const RemapTable& map)> remap;  // empty when the field holds no reference
};

// Lets maps keyed by std::string be searched with a string_view.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using MessageHandler = std::function<void(Component&, const MessageArg&)>;

struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::unordered_map<std::string, MessageHandler, StringHash, std::equal_to<>> messages;
  // Whether the type overrides a 3D collision or trigger callback; the physics
  // world skips the work of events that no component on either side receives.
  bool receivesPhysicsEvents = true;
  // Whether the type overrides OnBecameVisible or OnBecameInvisible; a run that
  // draws nothing works out visibility only for renderers such a component hears.
  bool receivesVisibilityEvents = true;
  // Which of FixedUpdate, Update and LateUpdate the type overrides (FrameCallBit); the
  // engine's per-step and per-frame loops visit only components with something to do.
  unsigned frameCalls = kAllFrameCalls;

  const FieldInfo* FindField(std::string_view field) const;
  const MessageHandler* FindMessage(std::string_view message) const;
};

template <class C> class TypeBuilder;

class Registry {
 public:
  static Registry& Get();

  // Registers C under name and returns a builder for its fields and handlers.
  // Registering the same type again returns its existing entry unchanged.
  template <class C> TypeBuilder<C> Add(std::string name);

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  template <class C> const ComponentType* Find() const { return Find(std::type_index(typeid(C))); }
  std::vector<const ComponentType*> All() const;

 private:
  ComponentType* Insert(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create,
                        bool& inserted);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, ComponentType*, StringHash, std::equal_to<>> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace engine
