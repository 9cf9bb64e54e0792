// Engine: the one running world. It owns the scene's objects, runs the frame
// in the order written down in docs/engine.md, schedules routines, performs
// deferred removals and scene loads, and hosts the platform systems.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"

namespace engine {

struct RoutineRecord;

namespace detail {
// A small number per system type, handed out on first use: systems are found by it rather than
// by hashing the type's name, as some are looked up many times a frame.
int NewSystemSlot();
template <class T>
int SystemSlot() {
  static const int slot = NewSystemSlot();
  return slot;
}
}  // namespace detail

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process; there is at most one at a time.
  static Engine& Get();
  static Engine* TryGet();

  // ---- systems ----
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    const auto slot = std::size_t(detail::SystemSlot<T>());
    if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = raw;
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    const auto slot = std::size_t(detail::SystemSlot<T>());
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
  }

  // ---- the frame ----
  // Runs one frame with this much real (or scripted) time since the last one.
  void Frame(double realDelta);

  // ---- objects ----
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const { return persistent_; }
  // Visits every object of the scene and the persistent objects in tree order.
  void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = true) const;
  // True while objects are being set up in tree order: some of their components
  // have not had Awake / OnEnable yet.
  bool waking() const { return wakeDepth_ > 0; }

  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const TemplateRef& source, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  // Copies a tree without placing it: the copy is dormant (template storage).
  std::unique_ptr<GameObject> CopyTree(const GameObject& original);

  // Removal at the end of this frame (or after delay seconds of game time).
  void Destroy(Object* object, float delay = 0);
  // Removal now; inside a broadcast or set-up pass it happens as soon as that returns.
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* object);

  // ---- scenes ----
  using SceneBuilder = std::function<void()>;
  void RegisterScene(const std::string& name, const std::string& jsonPath);
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool IsSceneRegistered(const std::string& name) const;
  // Loads at the end of the current frame. name is a registered name or a JSON path.
  void LoadScene(const std::string& nameOrPath);
  void ReloadActiveScene() { LoadScene(activeScene_); }
  // Loads at once (start of a run, tests). Returns the error text on failure;
  // on failure the current scene stays as it was.
  std::optional<std::string> LoadSceneNow(const std::string& nameOrPath);
  const std::string& activeSceneName() const { return activeScene_; }
  // Set when a deferred scene load failed: the app ends the run with an error.
  const std::optional<std::string>& fatalError() const { return fatalError_; }

  // Builds a scene from a function; objects it creates stay dormant until it returns.
  // Returns the roots built (used by the scene loaders).
  std::vector<std::unique_ptr<GameObject>> BuildDormant(const std::function<void()>& build);

  // Templates by name, for code-built templates and scene files that name them.
  void RegisterTemplate(std::shared_ptr<Template> t);
  std::shared_ptr<Template> FindTemplate(const std::string& name) const;
  // Loads (once) a template file; errors name the file, object and field.
  std::shared_ptr<Template> LoadTemplateFile(const std::string& path, std::string& error);

  // ---- routines (used by Component) ----
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(Component& owner);
  std::size_t routineCount() const;

  // ---- messages (used by GameObject) ----
  void Broadcast(GameObject& object, std::string_view name, const MessageArg& arg, bool descendants);

  // ---- internals for GameObject / Component ----
  GameObject* CreateObject(std::string name, Transform* parent);
  Component* Attach(GameObject& object, std::unique_ptr<Component> component);
  void OnEnabledChanged(Component& component);
  void OnActiveChanged(GameObject& object);
  void Reparent(GameObject& object, GameObject* newParent);

 private:
  friend struct RoutineRecord;
  struct SceneSource {
    std::string path;
    SceneBuilder builder;
  };

  void RunPendingStarts();
  void RunPhysicsStep();
  void ResumeRoutines(bool physicsStep);
  void RunRoutine(RoutineRecord& record);
  void FinishRoutine(RoutineRecord& record);
  void CompactRoutines();
  void ProcessDestroys();
  void CompactActive();

  void Wake(GameObject& object);
  void GoLive(Component& c);
  void GoDormant(Component& c);
  void Sleep(GameObject& object);  // an object left the active hierarchy
  void DestroyNow(Object* object);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CallOnDestroy(GameObject& object);
  void Unlock();

  std::unique_ptr<GameObject> Detach(GameObject& object);
  std::vector<std::unique_ptr<GameObject>>* OwnerList(GameObject& object);
  void PlaceRoots(std::vector<std::unique_ptr<GameObject>> roots);
  void SetInScene(GameObject& object, bool inScene);
  std::optional<std::string> BuildScene(const std::string& nameOrPath, std::vector<std::unique_ptr<GameObject>>& out,
                                        std::string& sceneName);

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemsBySlot_;  // by detail::SystemSlot of the type they were added as

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> persistent_;
  std::vector<std::unique_ptr<GameObject>>* building_ = nullptr;

  // Per FrameCall, the live components whose type has that call, in the order they went
  // live; a component leaving leaves a hole (nullptr) until CompactActive.
  struct FrameList {
    std::vector<Component*> items;
    std::size_t holes = 0;
  };
  std::array<FrameList, kFrameCallCount> frameLists_;
  std::vector<Ref<Component>> pendingStart_;

  std::vector<std::unique_ptr<RoutineRecord>> routines_;
  std::uint64_t nextRoutineId_ = 0;
  int routineLoopDepth_ = 0;

  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  struct Delayed {
    double time;
    std::uint32_t slot, generation;
  };
  std::vector<Delayed> delayed_;
  int lockDepth_ = 0;
  int wakeDepth_ = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> lockedDestroys_;

  double physicsAccumulator_ = 0;

  std::unordered_map<std::string, SceneSource> scenes_;
  std::string activeScene_;
  std::optional<std::string> pendingLoad_;
  std::optional<std::string> fatalError_;
  std::unordered_map<std::string, std::shared_ptr<Template>> templates_;       // by name
  std::unordered_map<std::string, std::shared_ptr<Template>> templateFiles_;   // by path
  std::vector<std::string> loadingTemplates_;  // files being loaded, outermost first
  std::unordered_map<std::string, std::string> sceneFiles_;  // scene name -> file it was loaded from
};

// Shorthands game code reads like the engine it was written for.
inline GameObject* Instantiate(const TemplateRef& t, const Vector3& p, const Quaternion& r, Transform* parent = nullptr) {
  return Engine::Get().Instantiate(t, p, r, parent);
}
inline GameObject* Instantiate(const GameObject& o, const Vector3& p, const Quaternion& r, Transform* parent = nullptr) {
  return Engine::Get().Instantiate(o, p, r, parent);
}
// Every component of type T on the scene's objects (active objects only unless asked), in tree order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  Engine::Get().ForEachObject([&](GameObject& o) { o.GetComponents<T>(found); }, includeInactive);
  return found;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  Engine::Get().ForEachObject(
      [&](GameObject& o) {
        if (!found) found = o.GetComponent<T>();
      },
      includeInactive);
  return found;
}

inline void Destroy(Object* o, float delay = 0) { Engine::Get().Destroy(o, delay); }
inline void DestroyImmediate(Object* o) { Engine::Get().DestroyImmediate(o); }

}  // namespace engine
