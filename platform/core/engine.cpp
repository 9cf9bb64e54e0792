/*
 * Runs the object world: it owns the trees, drives the frame, and takes components through set-up,
 * sleep and removal. A placed object is owned by its parent's children_, by roots_ or by
 * persistent_, while frameLists_ only points at live components. Wake and Sleep turn changes of
 * activity into GoLive and GoDormant, which keep those lists in step. Loops may be walking the
 * lists when something leaves, so entries become null holes and ended routines are marked dead;
 * both are compacted near the end of the frame, when queued removals and scene loads also happen.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <typeindex>

#include "platform/core/data_context.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/routine_record.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"

namespace engine {
namespace {

Engine* g_engine = nullptr;
// Taken during static initialisation, so the real-time clock does not restart with a new Engine.
const auto g_start = std::chrono::steady_clock::now();

// Depth-first, parent before children, in child order.
template <class F>
void Walk(GameObject& object, F&& f) {
  f(object);
  // The child count is read again on each turn, so children added by the callback are visited too.
  for (std::size_t i = 0; i < object.children().size(); ++i) Walk(*object.children()[i], f);
}

}  // namespace

double Time::realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

Engine::Engine() {
  g_engine = this;
  // Time is static, so a second engine in the same process would otherwise carry on from the first
  // one's clock.
  Time::s_ = TimeState{};
}

Engine::~Engine() {
  // Objects go first, with their OnDisable and OnDestroy (so static-event handlers are
  // removed), while the systems they talk to still exist; then the systems.
  while (!persistent_.empty()) DestroyObjectNow(*persistent_.back());
  while (!roots_.empty()) DestroyObjectNow(*roots_.back());
  // A coroutine handle does not free its frame, so routines that are still alive are destroyed by
  // hand; dead ones gave theirs up in FinishRoutine.
  for (auto& r : routines_)
    if (!r->dead && r->top) r->top.destroy();
  routines_.clear();
  for (FrameList& list : frameLists_) list.items.clear();
  systems_.clear();
  if (g_engine == this) g_engine = nullptr;
}

// Needs a living engine; code that can run without one asks TryGet.
Engine& Engine::Get() { return *g_engine; }
Engine* Engine::TryGet() { return g_engine; }

int detail::NewSystemSlot() {
  static std::atomic<int> next{0};
  return next++;
}

// ---------------------------------------------------------------- the frame

void Engine::Frame(double realDelta) {
  TimeState& t = Time::s_;
  // (1) advance time
  const double unscaled = std::clamp(realDelta, 0.0, double(Time::kMaximumDeltaTime));
  t.unscaledDeltaTime = float(unscaled);
  t.deltaTime = float(unscaled * t.timeScale);
  // The running totals add doubles, so the rounding in the float deltas does not build up. A frame
  // of 0.016 at timeScale 0.5 adds 0.016 here and 0.008 to time.
  t.unscaledTime += unscaled;
  t.time += unscaled * t.timeScale;
  t.frameCount++;
  // ... and network traffic that arrived since the last frame, on this thread
  for (auto& s : systems_) s->NetworkReceive();

  // (2) first-frame calls that are due
  RunPendingStarts();

  // (3) fixed physics steps
  physicsAccumulator_ += unscaled * t.timeScale;
  const double step = t.fixedDeltaTime;
  // What is left over carries into the next frame: with a step of 0.02, an accumulated 0.05 runs
  // two steps and keeps 0.01. The small tolerance stops a rounding error from putting off a step
  // that is due.
  while (physicsAccumulator_ + 1e-9 >= step) {
    physicsAccumulator_ -= step;
    RunPhysicsStep();
  }

  // (4) input edges
  for (auto& s : systems_) s->UpdateInput();

  // (5) first-frame calls still due, then per-frame calls
  RunPendingStarts();
  const std::vector<Component*>& updates = frameLists_[kUpdateCall].items;
  // The count is fixed first, so a component that goes live during an Update waits for the next
  // frame. Indexing survives growth of the list, and null entries are holes left by GoDormant.
  for (std::size_t i = 0, n = updates.size(); i < n; ++i)
    if (Component* c = updates[i]; c && c->started_) c->Update();

  // (6) routines waiting for the next frame or whose wait ran out
  ResumeRoutines(false);

  // (7) after-frame calls
  const std::vector<Component*>& lateUpdates = frameLists_[kLateUpdateCall].items;
  // A component that went live during the updates is already in this list, but its Start has not
  // run yet; the started_ test holds it back.
  for (std::size_t i = 0, n = lateUpdates.size(); i < n; ++i)
    if (Component* c = lateUpdates[i]; c && c->started_) c->LateUpdate();

  // (8) visibility, (9) drawing
  for (auto& s : systems_) s->UpdateVisibility();
  for (auto& s : systems_) s->Draw();

  // (10) deferred removals, then a pending scene load
  ProcessDestroys();
  // No loop over the frame lists is running here, so slots may move.
  CompactActive();
  CompactRoutines();
  // ... then what this frame has to send (removals included), then a scene load
  for (auto& s : systems_) s->NetworkSend();
  if (pendingLoad_) {
    // The request is taken out before loading, so a LoadScene call made by the new scene's set-up
    // is kept for the next frame.
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    if (auto error = LoadSceneNow(name)) {
      Log::Error(*error);
      fatalError_ = *error;
    }
  }
}

// FixedUpdate comes first, then the systems' own step, then the routines waiting for a step, which
// therefore see its results.
void Engine::RunPhysicsStep() {
  TimeState& t = Time::s_;
  t.fixedTime += t.fixedDeltaTime;
  // Counted before any handler runs: a routine that starts waiting inside step 5 stores 5 and is
  // not resumed until step 6.
  t.physicsStepCount++;
  t.inPhysicsStep = true;
  RunPendingStarts();
  const std::vector<Component*>& fixedUpdates = frameLists_[kFixedUpdateCall].items;
  for (std::size_t i = 0, n = fixedUpdates.size(); i < n; ++i)
    if (Component* c = fixedUpdates[i]; c && c->started_) c->FixedUpdate();
  for (auto& s : systems_) s->PhysicsStep(t.fixedDeltaTime);
  ResumeRoutines(true);
  t.inPhysicsStep = false;
}

void Engine::RunPendingStarts() {
  // Starts may create components whose own start is then due as well.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    // The queue holds handles, so a component deleted in the meantime comes back as null.
    Component* c = pendingStart_[i].get();
    if (!c) continue;
    // Cleared even when the component is skipped below, so that going live again can queue it
    // again.
    c->startQueued_ = false;
    // Something marked for removal (often by its own set-up) never starts.
    if (!c->live_ || c->started_ || c->destroyPending() || c->owner_->destroyPending()) continue;
    // Set before the call, so a Start that switches its own component off and on does not queue a
    // second one.
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

// Closes the holes in order and rewrites the stored slots. From A, null, B the list becomes A, B,
// and B's index drops from 2 to 1; GoDormant relies on that index to clear the right entry.
void Engine::CompactActive() {
  for (unsigned call = 0; call < kFrameCallCount; ++call) {
    FrameList& list = frameLists_[call];
    if (list.holes == 0) continue;
    std::size_t w = 0;
    for (Component* c : list.items)
      if (c) {
        c->frameIndex_[call] = int(w);
        list.items[w++] = c;
      }
    list.items.resize(w);
    list.holes = 0;
  }
}

// ---------------------------------------------------------------- lifecycle

void Engine::GoLive(Component& c) {
  if (c.live_) return;
  // Set before OnEnable, so a handler that disables its own component finds it live and can take
  // it out again.
  c.live_ = true;
  // A type the registry does not know gets every call.
  const unsigned calls = c.type_ ? c.type_->frameCalls : kAllFrameCalls;
  for (unsigned call = 0; call < kFrameCallCount; ++call)
    if (calls & FrameCallBit(FrameCall(call))) {
      c.frameIndex_[call] = int(frameLists_[call].items.size());
      frameLists_[call].items.push_back(&c);
    }
  // Start comes once in a lifetime, and the queued flag prevents a double entry when a component
  // is toggled before its first frame.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
  }
  c.OnEnable();
}

void Engine::GoDormant(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  for (unsigned call = 0; call < kFrameCallCount; ++call)
    if (int& index = c.frameIndex_[call]; index >= 0) {
      // Erasing instead would shift the entries after it, spoiling their stored slots and making a
      // running loop skip one.
      frameLists_[call].items[index] = nullptr;
      frameLists_[call].holes++;
      index = -1;
    }
  c.OnDisable();
}

void Engine::Wake(GameObject& root) {
  // While locked, DestroyImmediate only notes its target, so the objects and component lists being
  // walked stay in place until Unlock.
  lockDepth_++;
  wakeDepth_++;
  Walk(root, [this](GameObject& o) {
    // Indexed, because an Awake may add components to the object and grow this list.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      // A handler may switch the object off halfway; the remaining components then get their Awake
      // at a later Wake.
      if (!o.activeInHierarchy_) break;
      Component& c = *o.components_[i];
      if (c.destroyPending()) continue;
      if (!c.awoken_) {
        // Marked first, so a nested Wake started by the handler does not call it twice.
        c.awoken_ = true;
        c.Awake();
      }
      // Both flags are read after Awake, which may have changed them.
      if (c.enabled_ && o.activeInHierarchy_) GoLive(c);
    }
  });
  wakeDepth_--;
  Unlock();
}

void Engine::Sleep(GameObject& root) {
  Walk(root, [this](GameObject& o) {
    // An object that a handler has switched on again by the time the walk reaches it is left
    // alone.
    if (o.activeInHierarchy_) return;
    for (auto& c : o.components_) {
      GoDormant(*c);
      // These routines end for good; waking the object later does not bring them back.
      StopRoutines(*c);
    }
  });
}

Component* Engine::Attach(GameObject& object, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = &object;
  if (!c->type_) c->type_ = Registry::Get().Find(std::type_index(typeid(*c)));
  object.components_.push_back(std::move(component));
  GameObject::CountComponentChange(*c, 1);
  // In a template or an unfinished build the component is only stored; its set-up comes with Wake
  // once the object is placed.
  if (object.inScene_ && object.activeInHierarchy_ && !building_) {
    // Set-up may remove the component or its object (a duplicate service does): hold it by handle.
    const Ref<Component> ref = c;
    c->awoken_ = true;
    lockDepth_++;
    c->Awake();
    if (c->enabled_ && !c->destroyPending() && !c->owner_->destroyPending() && c->owner_->activeInHierarchy_) GoLive(*c);
    Unlock();
    // Null when set-up got the component removed, which the Unlock above may just have carried
    // out.
    return ref.get();
  }
  return c;
}

void Engine::OnEnabledChanged(Component& c) {
  // Before set-up or on an inactive object the stored flag is enough, since Wake reads it later.
  if (!c.awoken_ || !c.owner_->activeInHierarchy_ || !c.owner_->inScene_) return;
  // Disabling does not stop the component's routines; deactivating its object does.
  if (c.enabled_) GoLive(c);
  else GoDormant(c);
}

void Engine::OnActiveChanged(GameObject& object) {
  // A root has no parent to ask, so being in the scene stands in for an active parent, and a root
  // outside the scene gets false.
  const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : object.inScene_;
  const bool was = object.activeInHierarchy_;
  object.RefreshActive(parentActive);
  if (!object.inScene_ || building_) return;
  if (!was && object.activeInHierarchy_) Wake(object);
  else if (was && !object.activeInHierarchy_) Sleep(object);
}

void Engine::SetInScene(GameObject& root, bool inScene) {
  Walk(root, [inScene](GameObject& o) { o.inScene_ = inScene; });
}

// ---------------------------------------------------------------- objects

std::vector<std::unique_ptr<GameObject>>* Engine::OwnerList(GameObject& object) {
  if (object.parent_) return &object.parent_->children_;
  for (auto* list : {&roots_, &persistent_, building_})
    if (list)
      for (auto& o : *list)
        if (o.get() == &object) return list;
  return nullptr;
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
  auto* list = OwnerList(object);
  if (!list) return nullptr;
  for (auto it = list->begin(); it != list->end(); ++it)
    if (it->get() == &object) {
      // Ownership moves out before the erase, which would otherwise delete the object. The caller
      // now decides how long it lives.
      std::unique_ptr<GameObject> owned = std::move(*it);
      list->erase(it);
      object.parent_ = nullptr;
      return owned;
    }
  return nullptr;
}

// A child takes scene membership and activity from its parent. During a build the new root goes to
// the builder's list and is placed later by PlaceRoots; otherwise it enters the scene at once. No
// Wake is needed, as there are no components yet.
GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* o = owned.get();
  if (parent) {
    GameObject& p = parent->gameObject();
    o->parent_ = &p;
    o->inScene_ = p.inScene_;
    o->RefreshActive(p.activeInHierarchy_);
    p.children_.push_back(std::move(owned));
  } else if (building_) {
    building_->push_back(std::move(owned));
  } else {
    o->inScene_ = true;
    o->RefreshActive(true);
    roots_.push_back(std::move(owned));
  }
  return o;
}

void Engine::Reparent(GameObject& object, GameObject* newParent) {
  if (newParent == object.parent_) return;
  // Climbs from the new parent to its root. Meeting the object on the way would mean a loop that
  // no root could reach.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == &object) {
      Log::Error("Cannot make " + object.path() + " a child of its own descendant.");
      return;
    }
  const bool wasActive = object.activeInHierarchy_;
  const bool wasInScene = object.inScene_;
  std::unique_ptr<GameObject> owned = Detach(object);
  if (!owned) {
    Log::Error("Cannot reparent " + object.name() + ": it is not part of a tree.");
    return;
  }
  if (newParent) {
    object.parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
    if (newParent->inScene_ != wasInScene) SetInScene(object, newParent->inScene_);
  } else if (wasInScene) {
    roots_.push_back(std::move(owned));
  } else if (building_) {
    building_->push_back(std::move(owned));
  } else {
    Log::Error("Cannot reparent " + object.name() + " to the root of template storage.");
    return;
  }
  // The local values are kept, so anything worked out from the old parent no longer holds.
  object.transform_.MarkDirty();
  object.RefreshActive(newParent ? newParent->activeInHierarchy_ : object.inScene_);
  if (!object.inScene_ || building_) return;
  // Only a real change of activity runs callbacks; a move from one active parent to another is
  // silent.
  if (!wasActive && object.activeInHierarchy_) Wake(object);
  else if (wasActive && !object.activeInHierarchy_) Sleep(object);
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
  auto walk = [&](auto& self, GameObject& o) -> void {
    // An inactive object hides its whole subtree, even children that are switched on themselves.
    if (!includeInactive && !o.activeInHierarchy_) return;
    visit(o);
    for (std::size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
  };
  for (std::size_t i = 0; i < roots_.size(); ++i) walk(walk, *roots_[i]);
  for (std::size_t i = 0; i < persistent_.size(); ++i) walk(walk, *persistent_[i]);
}

// Copies in two passes: first every object and component is made and noted in the map, then the
// references are redirected. One pass would not do, since a parent's field may point at a child
// that has no copy yet. The result belongs to the caller, is not in the scene and has had no
// set-up.
std::unique_ptr<GameObject> Engine::CopyTree(const GameObject& original) {
  RemapTable map;
  std::vector<std::pair<const Component*, Component*>> copied;
  auto copy = [&](auto& self, const GameObject& src) -> std::unique_ptr<GameObject> {
    auto dst = std::make_unique<GameObject>(src.name_);
    dst->tag_ = src.tag_;
    dst->layer_ = src.layer_;
    dst->activeSelf_ = src.activeSelf_;
    dst->transform_.localPosition_ = src.transform_.localPosition_;
    dst->transform_.localRotation_ = src.transform_.localRotation_;
    dst->transform_.localScale_ = src.transform_.localScale_;
    map.Add(&src, dst.get());
    for (const auto& c : src.components_) {
      // Without a registered type there is no way to create the component or list its fields.
      if (!c->type_) {
        Log::Warning("Component " + std::string(c->typeName()) + " on " + src.path() +
                     " is not registered and is not copied.");
        continue;
      }
      std::unique_ptr<Component> made = c->type_->create();
      made->type_ = c->type_;
      made->enabled_ = c->enabled_;
      for (const FieldInfo& f : c->type_->fields) f.copy(c.get(), made.get());
      made->owner_ = dst.get();
      map.Add(c.get(), made.get());
      copied.emplace_back(c.get(), made.get());
      GameObject::CountComponentChange(*made, 1);
      dst->components_.push_back(std::move(made));
    }
    for (const auto& child : src.children_) {
      auto made = self(self, *child);
      made->parent_ = dst.get();
      dst->children_.push_back(std::move(made));
    }
    return dst;
  };
  std::unique_ptr<GameObject> root = copy(copy, original);
  // Only now does the map hold the whole tree, so each reference inside it can find its copy.
  for (auto& [src, dst] : copied)
    for (const FieldInfo& f : dst->type_->fields)
      if (f.remap) f.remap(dst, map);
  return root;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
  return Instantiate(original, original.transform_.localPosition_, original.transform_.localRotation_, parent);
}

GameObject* Engine::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  std::unique_ptr<GameObject> copy = CopyTree(original);
  GameObject* o = copy.get();
  if (parent) {
    GameObject& p = parent->gameObject();
    o->parent_ = &p;
    p.children_.push_back(std::move(copy));
    // Set after linking, because a position given for a child has to be turned into one relative
    // to its parent.
    o->transform_.SetPosition(position);
    o->transform_.SetRotation(rotation);
    SetInScene(*o, p.inScene_);
    o->RefreshActive(p.activeInHierarchy_);
  } else {
    o->transform_.SetLocalPosition(position);
    o->transform_.SetLocalRotation(rotation);
    if (building_) {
      // During a build the copy waits in the builder's list, and Wake is left to PlaceRoots.
      building_->push_back(std::move(copy));
      return o;
    }
    SetInScene(*o, true);
    o->RefreshActive(true);
    roots_.push_back(std::move(copy));
  }
  // Comes last, when the copy already has an owner and its place, because set-up code may look for
  // it or remove it.
  if (o->inScene_ && !building_) Wake(*o);
  return o;
}

GameObject* Engine::Instantiate(const TemplateRef& source, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  if (!source) {
    Log::Error("Instantiate: the template reference is empty.");
    return nullptr;
  }
  return Instantiate(*source.target->root, position, rotation, parent);
}

// Only roots can be moved between lists, so the whole tree around the object is kept. LoadSceneNow
// empties roots_ and leaves persistent_ alone; a tree that is not in roots_ stays where it is.
void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == root) {
      persistent_.push_back(std::move(*it));
      roots_.erase(it);
      return;
    }
}

// ---------------------------------------------------------------- removal

void Engine::Destroy(Object* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    // Slot and generation are stored instead of a pointer, so an object that is gone by then
    // simply fails to resolve. The delay is in game time: 2 seconds at timeScale 0.5 take 4 real
    // ones.
    delayed_.push_back({Time::s_.time + delay, object->slot(), object->generation()});
    return;
  }
  if (object->destroyPending_) return;
  // The flag shows at once, but the object lives until ProcessDestroys; a second request stops at
  // the test above.
  object->destroyPending_ = true;
  if (auto* go = dynamic_cast<GameObject*>(object)) destroyObjects_.push_back(go);
  else if (auto* c = dynamic_cast<Component*>(object)) destroyComponents_.push_back(c);
}

void Engine::DestroyImmediate(Object* object) {
  if (!object) return;
  if (lockDepth_ > 0) {
    object->destroyPending_ = true;
    lockedDestroys_.emplace_back(object->slot(), object->generation());
    return;
  }
  DestroyNow(object);
}

void Engine::Unlock() {
  // Only the outermost Unlock carries out the waiting removals.
  if (--lockDepth_ > 0 || lockedDestroys_.empty()) return;
  // Moved out first, because the handlers run by these removals may note new ones.
  auto pending = std::move(lockedDestroys_);
  lockedDestroys_.clear();
  for (auto [slot, gen] : pending)
    if (Object* o = Object::Resolve(slot, gen)) DestroyNow(o);
}

void Engine::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) DestroyObjectNow(*go);
  else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(*c);
}

void Engine::ProcessDestroys() {
  const double now = Time::s_.time;
  for (std::size_t i = 0; i < delayed_.size();) {
    if (delayed_[i].time <= now + 1e-9) {
      Delayed d = delayed_[i];
      // The entry is erased before its object is queued; the index stays, as the next entry has
      // moved into this place.
      delayed_.erase(delayed_.begin() + long(i));
      if (Object* o = Object::Resolve(d.slot, d.generation)) Destroy(o);
    } else {
      ++i;
    }
  }
  // Removals may queue more removals (OnDestroy handlers); run until none are left.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    // Each round works on its own copy of the queue, while handlers fill the member for the next
    // round. Components go before objects.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& c : components)
      if (Component* p = c.get()) DestroyComponentNow(*p);
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& o : objects)
      if (GameObject* p = o.get()) DestroyObjectNow(*p);
  }
}

void Engine::CallOnDestroy(GameObject& root) {
  Walk(root, [this](GameObject& o) {
    for (auto& s : systems_) s->OnObjectDestroyed(o);
    for (auto& c : o.components_)
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
  });
}

void Engine::DestroyObjectNow(GameObject& object) {
  object.destroyPending_ = true;
  lockDepth_++;
  // The whole tree is put to sleep before CallOnDestroy starts, so the OnDisable calls come before
  // the first OnDestroy.
  Walk(object, [this](GameObject& o) {
    for (auto& c : o.components_) {
      GoDormant(*c);
      StopRoutines(*c);
    }
  });
  CallOnDestroy(object);
  // Lowered by hand instead of through Unlock: the waiting removals may name parts of this tree,
  // which must be detached and freed first.
  lockDepth_--;
  std::unique_ptr<GameObject> owned = Detach(object);
  owned.reset();  // children and components go with it
  if (lockDepth_ == 0 && !lockedDestroys_.empty()) {
    // Raising the lock and releasing it again makes Unlock run what was held back.
    lockDepth_++;
    Unlock();
  }
}

void Engine::DestroyComponentNow(Component& c) {
  c.destroyPending_ = true;
  GoDormant(c);
  StopRoutines(c);
  if (c.awoken_) {
    c.awoken_ = false;
    c.OnDestroy();
  }
  auto& list = c.owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      // Has to come before the erase, which deletes the component.
      GameObject::CountComponentChange(c, -1);
      list.erase(it);
      break;
    }
}

// ---------------------------------------------------------------- messages

void Engine::Broadcast(GameObject& object, std::string_view name, const MessageArg& arg, bool descendants) {
  // Collect first: handlers may remove components or objects, which only takes effect afterwards.
  std::vector<Ref<Component>> targets;
  auto collect = [&](auto& self, GameObject& o) -> void {
    // An inactive object in the scene is passed over together with its children; one outside the
    // scene still gets the message.
    if (o.inScene_ && !o.activeInHierarchy_) return;
    for (auto& c : o.components_)
      if (c->type_ && c->type_->FindMessage(name)) targets.emplace_back(c.get());
    if (descendants)
      for (auto& child : o.children_) self(self, *child);
  };
  collect(collect, object);
  lockDepth_++;
  for (auto& ref : targets)
    if (Component* c = ref.get()) (*c->type_->FindMessage(name))(*c, arg);
  Unlock();
}

// ---------------------------------------------------------------- routines

namespace detail {
// Notes what the routine waits for and when it began. The handle to resume is kept apart from the
// record's top one, so that an inner routine can be continued directly.
void SetWait(RoutineRecord* r, std::coroutine_handle<> resume, WaitKind kind, double seconds,
             std::function<bool()> until) {
  r->resume = resume;
  r->wait = kind;
  // The stamps keep a wait from ending in the frame or step in which it started.
  r->setFrame = Time::frameCount();
  r->setStep = Time::physicsStepCount();
  r->condition = std::move(until);
  // Seconds follow game time and Realtime does not, so at timeScale 0 only the second kind runs
  // out.
  if (kind == WaitKind::Seconds) r->until = Time::timeAsDouble() + seconds;
  else if (kind == WaitKind::Realtime) r->until = Time::unscaledTimeAsDouble() + seconds;
}
}  // namespace detail

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  if (!owner.owner_ || !owner.owner_->activeInHierarchy_) {
    Log::Warning("Routine on " + std::string(owner.typeName()) +
                 " could not be started because its object is inactive.");
    return {};
  }
  auto record = std::make_unique<RoutineRecord>();
  RoutineRecord& r = *record;
  r.id = ++nextRoutineId_;
  r.owner = &owner;
  // The record now owns the coroutine frame and frees it in FinishRoutine.
  r.top = routine.release();
  if (!r.top) return {};
  // The pointer stays good while routines_ grows, because each record is allocated on its own.
  r.top.promise().record = &r;
  r.resume = r.top;
  owner.routines_.push_back(&r);
  routines_.push_back(std::move(record));
  const RoutineHandle handle{r.id};
  RunRoutine(r);
  return handle;
}

void Engine::RunRoutine(RoutineRecord& r) {
  // A frame must not be destroyed while it is executing, so stop requests made meanwhile only set
  // killRequested, which is looked at once it has suspended.
  r.running = true;
  r.wait = WaitKind::None;
  r.resume.resume();
  r.running = false;
  if (r.top.done()) {
    // Nobody awaits the outermost routine, so its error is logged here and does not break off the
    // frame.
    if (auto error = r.top.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Log::Error(std::string("A routine failed: ") + e.what());
      } catch (...) {
        Log::Error("A routine failed.");
      }
    }
    FinishRoutine(r);
  } else if (r.killRequested) {
    FinishRoutine(r);
  }
}

void Engine::FinishRoutine(RoutineRecord& r) {
  if (r.dead) return;
  // Marked before the frame is destroyed, because destructors of its locals may ask to stop it
  // again. The record itself stays until CompactRoutines.
  r.dead = true;
  if (r.top) r.top.destroy();
  r.top = {};
  if (r.owner) {
    auto& list = r.owner->routines_;
    list.erase(std::remove(list.begin(), list.end(), &r), list.end());
    r.owner = nullptr;
  }
}

void Engine::StopRoutine(RoutineHandle handle) {
  // A handle to a routine that has ended matches nothing and is ignored.
  for (auto& r : routines_)
    if (r->id == handle.id && !r->dead) {
      if (r->running) r->killRequested = true;
      else FinishRoutine(*r);
      return;
    }
}

void Engine::StopRoutines(Component& owner) {
  // A copy, because FinishRoutine takes records out of the owner's list during the loop.
  auto list = owner.routines_;
  for (RoutineRecord* r : list) {
    if (r->running) {
      r->killRequested = true;
      // The owner may be deleted before the running routine suspends, so the link is cut now.
      r->owner = nullptr;
    } else {
      FinishRoutine(*r);
    }
  }
  owner.routines_.clear();
}

std::size_t Engine::routineCount() const {
  std::size_t n = 0;
  for (auto& r : routines_) n += !r->dead;
  return n;
}

void Engine::ResumeRoutines(bool physicsStep) {
  routineLoopDepth_++;
  const std::int64_t frame = Time::frameCount();
  const std::int64_t step = Time::physicsStepCount();
  // Routines started by the ones resumed here are reached too, but their stamps make them wait for
  // a later frame or step.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineRecord& r = *routines_[i];
    if (r.dead || r.running) continue;
    bool ready = false;
    if (physicsStep) {
      ready = r.wait == WaitKind::PhysicsStep && step > r.setStep;
    } else if (frame > r.setFrame) {
      switch (r.wait) {
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::Seconds: ready = Time::s_.time + 1e-9 >= r.until; break;
        case WaitKind::Realtime: ready = Time::s_.unscaledTime + 1e-9 >= r.until; break;
        // The condition is asked at most once per pass, from the frame after the wait began.
        case WaitKind::Until: ready = r.condition && r.condition(); break;
        default: break;
      }
    }
    if (ready) RunRoutine(r);
  }
  routineLoopDepth_--;
}

void Engine::CompactRoutines() {
  // A resume loop further up the stack indexes into routines_, so records must not move under it.
  if (routineLoopDepth_ > 0) return;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineRecord>& r) { return r->dead; });
}

// ---------------------------------------------------------------- scenes and templates

void Engine::RegisterScene(const std::string& name, const std::string& jsonPath) {
  scenes_[name] = SceneSource{jsonPath, {}};
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  // The same name registered again replaces the earlier source, whether that was a file or a
  // builder.
  scenes_[name] = SceneSource{"", std::move(builder)};
}

bool Engine::IsSceneRegistered(const std::string& name) const { return scenes_.count(name) != 0; }

// Only noted here; Frame loads it at the end, and the last call before that wins.
void Engine::LoadScene(const std::string& nameOrPath) { pendingLoad_ = nameOrPath; }

std::vector<std::unique_ptr<GameObject>> Engine::BuildDormant(const std::function<void()>& build) {
  std::vector<std::unique_ptr<GameObject>> built;
  // Saving the old target lets one build run inside another.
  auto* saved = building_;
  building_ = &built;
  build();
  building_ = saved;
  return built;
}

std::optional<std::string> Engine::BuildScene(const std::string& nameOrPath,
                                              std::vector<std::unique_ptr<GameObject>>& out,
                                              std::string& sceneName) {
  // A scene first loaded from a file is found again by its name in that file.
  const auto file = sceneFiles_.find(nameOrPath);
  // Names learned from loaded files come first, then registered scenes, and last the text is taken
  // as a path.
  const bool knownFile = file != sceneFiles_.end();
  auto it = knownFile ? scenes_.end() : scenes_.find(nameOrPath);
  if (it != scenes_.end() && it->second.builder) {
    sceneName = nameOrPath;
    out = BuildDormant(it->second.builder);
    return std::nullopt;
  }
  const std::string path = knownFile ? file->second : it != scenes_.end() ? it->second.path : nameOrPath;
  std::error_code ec;
  if (it == scenes_.end() && !std::filesystem::exists(path, ec))
    return "Scene '" + nameOrPath + "' is neither a registered scene nor an existing file.";
  SceneLoadResult result = LoadSceneFile(*this, path);
  if (result.error) return result.error;
  // A registered name wins over the one in the file, and a file without a name goes by its path.
  sceneName = it != scenes_.end() ? nameOrPath : (result.name.empty() ? path : result.name);
  // After "levels/a.json" has loaded as "Cave", a request for "Cave" finds that file again.
  if (it == scenes_.end() && sceneName != path) sceneFiles_[sceneName] = path;
  out = std::move(result.roots);
  return std::nullopt;
}

std::optional<std::string> Engine::LoadSceneNow(const std::string& nameOrPath) {
  std::vector<std::unique_ptr<GameObject>> built;
  std::string sceneName;
  // The new scene is built in full before the old one is touched, so a failure leaves the current
  // scene as it was.
  if (auto error = BuildScene(nameOrPath, built, sceneName)) return error;

  // The old scene goes with its callbacks, then the new one is placed and set up.
  while (!roots_.empty()) DestroyObjectNow(*roots_.back());
  ProcessDestroys();
  CompactActive();
  for (auto& s : systems_) s->OnSceneUnloaded();
  // Set before the roots are placed, so set-up code already sees the new scene's name.
  activeScene_ = sceneName;
  PlaceRoots(std::move(built));
  return std::nullopt;
}

void Engine::PlaceRoots(std::vector<std::unique_ptr<GameObject>> roots) {
  // Every object is in place before any set-up runs, so set-up can find all of them.
  std::vector<GameObject*> placed;
  for (auto& r : roots) {
    SetInScene(*r, true);
    r->RefreshActive(true);
    placed.push_back(r.get());
    roots_.push_back(std::move(r));
  }
  for (GameObject* o : placed) Wake(*o);
}

void Engine::RegisterTemplate(std::shared_ptr<Template> t) {
  if (t) templates_[t->name] = std::move(t);
}

std::shared_ptr<Template> Engine::FindTemplate(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second;
}

std::shared_ptr<Template> Engine::LoadTemplateFile(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Different spellings of one path, such as "x/../b.json" and "b.json", give the same key and so
  // share one template.
  const std::string key = fs::weakly_canonical(path, ec).string();
  if (ec) {
    error = path + ": " + ec.message();
    return nullptr;
  }
  if (auto it = templateFiles_.find(key); it != templateFiles_.end()) return it->second;
  // A template that places itself, directly or through others, would never finish loading.
  if (auto open = std::find(loadingTemplates_.begin(), loadingTemplates_.end(), key); open != loadingTemplates_.end()) {
    std::string cycle;
    // Collects the chain from the first repeated file on, so the message reads like "a.json →
    // b.json → a.json".
    for (auto at = open; at != loadingTemplates_.end(); ++at) cycle += fs::path(*at).filename().string() + " → ";
    error = path + ": templates place each other in a cycle: " + cycle + fs::path(key).filename().string();
    return nullptr;
  }
  // Stays on the stack for the length of the load, because reading the file can call this function
  // again for the templates it places.
  loadingTemplates_.push_back(key);
  auto t = engine::LoadTemplateFile(*this, path, error);
  loadingTemplates_.pop_back();
  // A failed load is not stored, so a later call tries the file again.
  if (t) templateFiles_[key] = t;
  return t;
}

}  // namespace engine
