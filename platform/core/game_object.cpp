/*
 * Keeps each object's cached active state and answers look-ups by name, tag and path. Creating
 * objects, attaching components, sending messages and walking the scenes all go through the Engine
 * singleton, while SetActive can also work without one. An object's effective state combines its
 * own flag with its parent's, and RefreshActive pushes the result down the tree.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children first, then components in reverse order, so that what was added
  // later (a joint, say) goes before what it leans on (its body).
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Get().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // With no engine the flags are recomputed here; a root has no parent to ask, so inScene_ stands
  // in for the parent's state.
  if (Engine* e = Engine::TryGet()) e->OnActiveChanged(*this);
  else RefreshActive(parent_ ? parent_->activeInHierarchy_ : inScene_);
}

void GameObject::RefreshActive(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_ && inScene_;
  // A child's activeSelf_ is left alone, so a child switched off by its parent comes back with it,
  // unless its own flag is off.
  for (auto& child : children_) child->RefreshActive(activeInHierarchy_);
}

std::string GameObject::path() const {
  std::string p = parent_ ? parent_->path() : std::string();
  return p + "/" + name_;
}

Component* GameObject::AddComponent(const ComponentType& type) {
  std::unique_ptr<Component> c = type.create();
  // Set before ownership moves into the other overload, so the component already carries its type
  // when it is attached.
  c->type_ = &type;
  return AddComponent(std::move(c));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  return Engine::Get().Attach(*this, std::move(component));
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (!c->destroyPending() && c->typeName() == typeName) return c.get();
  return nullptr;
}

void GameObject::SendMessage(std::string_view name, const MessageArg& arg) {
  Engine::Get().Broadcast(*this, name, arg, false);
}

void GameObject::BroadcastMessage(std::string_view name, const MessageArg& arg) {
  Engine::Get().Broadcast(*this, name, arg, true);
}

namespace {

GameObject* FindFirst(const std::function<bool(const GameObject&)>& match) {
  GameObject* found = nullptr;
  Engine::Get().ForEachObject(
      [&](GameObject& o) {
        // The walk is not cut short: once something is found, this test only skips the matching,
        // which keeps the first hit.
        if (!found && match(o)) found = &o;
      },
      false);
  return found;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  if (!name.empty() && name.find('/') != std::string_view::npos) {
    // FindPath also returns inactive objects, so the active check is made here.
    GameObject* o = FindPath(name);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  return FindFirst([name](const GameObject& o) { return o.name() == name && !o.destroyPending(); });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return FindFirst([tag](const GameObject& o) { return o.tag() == tag && !o.destroyPending(); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  Engine::Get().ForEachObject(
      [&](GameObject& o) {
        if (o.tag() == tag && !o.destroyPending()) found.push_back(&o);
      },
      false);
  return found;
}

GameObject* GameObject::FindPath(std::string_view path) {
  if (!path.empty() && path[0] == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  // "/A/B" has become "A/B": first is "A" and "B" is left for Transform::Find. Without a slash,
  // first is the whole path.
  const std::string_view first = path.substr(0, slash);
  Engine& e = Engine::Get();
  for (auto* list : {&e.roots(), &e.persistentRoots()})
    for (const auto& r : *list) {
      if (r->name() != first) continue;
      if (slash == std::string_view::npos) return r.get();
      // A miss below this root does not end the search, since another root may have the same name.
      if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
  return nullptr;
}

}  // namespace engine
