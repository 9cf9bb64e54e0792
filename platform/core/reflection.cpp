/*
 * Stores the registered component types and finds them by name or by C++ type. Insert puts each
 * entry in types_, which owns it, and indexes the same pointer in both maps; as each entry is
 * allocated on its own, pointers handed out stay valid when types_ grows.
 */
#include "platform/core/reflection.h"

#include "platform/core/component.h"

namespace engine {

const FieldInfo* ComponentType::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const MessageHandler* ComponentType::FindMessage(std::string_view message) const {
  auto it = messages.find(message);
  return it == messages.end() ? nullptr : &it->second;
}

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

ComponentType* Registry::Insert(std::string name, std::type_index type,
                                std::function<std::unique_ptr<Component>()> create, bool& inserted) {
  if (auto it = byType_.find(type); it != byType_.end()) {
    // The first entry wins and the new name is ignored; the flag tells the caller that nothing was
    // added.
    inserted = false;
    return it->second;
  }
  inserted = true;
  auto entry = std::make_unique<ComponentType>(ComponentType{std::move(name), type, std::move(create), {}, {}});
  ComponentType* raw = entry.get();
  // The parameter was moved into the entry, so the key is read from there.
  byName_[raw->name] = raw;
  byType_.emplace(type, raw);
  types_.push_back(std::move(entry));
  return raw;
}

const ComponentType* Registry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* Registry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> Registry::All() const {
  std::vector<const ComponentType*> all;
  for (auto& t : types_) all.push_back(t.get());
  return all;
}

}  // namespace engine
