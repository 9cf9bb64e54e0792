// GameObject: a node of the scene tree with a name, tag, layer, active flag,
// transform and an ordered list of components; the look-ups game code uses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace engine {

struct ComponentType;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // Creates an object in the active scene (under parent when given). It is
  // active, so components added to it are set up at once.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if ((layer & 31) != layer_) ++layerChanges_;
    layer_ = layer & 31;
  }
  // Bumped by every change of any object's layer, and by every component added
  // or removed anywhere that hears the collision and trigger calls, or the
  // visibility calls: systems that mirror these look again only then.
  static std::uint32_t layerChanges() { return layerChanges_; }
  static std::uint32_t physicsListenerChanges() { return physicsListenerChanges_; }
  static std::uint32_t visibilityListenerChanges() { return visibilityListenerChanges_; }
  // Some component on it hears the collision or trigger calls.
  bool hasPhysicsListener() const { return physicsListeners_ > 0; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Absolute path from the scene root ("/A/B").
  std::string path() const;
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // In a scene (false for template storage, which never runs).
  bool inScene() const { return inScene_; }

  template <class T> T* AddComponent();
  Component* AddComponent(const ComponentType& type);
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T> T* GetComponent() const;
  template <class T> void GetComponents(std::vector<T*>& out) const;
  // Depth first, the object itself first.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  Component* GetComponent(std::string_view typeName) const;

  void SendMessage(std::string_view name, const MessageArg& arg = {});
  void BroadcastMessage(std::string_view name, const MessageArg& arg = {});

  // Look-ups over the active objects of the loaded scenes (first found, tree order).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Looks up a path "/A/B" or "A/B" from the scene root, active or not.
  static GameObject* FindPath(std::string_view path);

 private:
  friend class Engine;
  friend class SceneFileReader;
  friend class Transform;

  void RefreshActive(bool parentActive);
  // c has just joined its object (joined = 1) or is leaving it (-1).
  static void CountComponentChange(const Component& c, int joined) {
    if (c.receivesPhysicsEvents()) {
      ++physicsListenerChanges_;
      c.gameObject().physicsListeners_ += joined;
    }
    if (c.receivesVisibilityEvents()) ++visibilityListenerChanges_;
  }

  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  int physicsListeners_ = 0;  // its components that hear the collision or trigger calls
  static inline std::uint32_t layerChanges_ = 0;
  static inline std::uint32_t physicsListenerChanges_ = 0;
  static inline std::uint32_t visibilityListenerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // false until placed in a scene
  bool inScene_ = false;
  // A walk of the tree reads these and the transform's first members, which
  // fill the rest of their cache line (see Transform).
  alignas(64) GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  Transform transform_{*this};
  std::string name_;
  std::string tag_ = "Untagged";
};

template <>
struct RefTraits<Transform> {
  static Object* ToObject(Transform* t) { return &t->gameObject(); }
  static Transform* FromObject(Object* o) { return &static_cast<GameObject*>(o)->transform(); }
};

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && inScene_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && inScene_) return;
  GetComponents<T>(out);
  for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace engine
