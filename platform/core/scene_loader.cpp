/*
 * Turns scene and template JSON into GameObject trees, or into one error text. ReadDocument drives
 * a SceneFileReader in a fixed order: ReadTemplates loads the templates the file names, ReadObject
 * builds each root and its children depth first, and Resolve binds the references queued on the
 * way. The reading methods share one ReadContext, whose objectPath and field say where reading
 * stands, so these are updated before a value is read. Template files are first reshaped into a
 * scene with one object and then take the same route.
 */
#include "platform/core/scene_loader.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/field_codec.h"
#include "platform/core/json_reader.h"
#include "platform/core/layers.h"
#include "platform/core/reflection.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Levels of the deepest object below root (1 for a leaf).
std::size_t Height(const GameObject& o) {
  std::size_t below = 0;
  for (const auto& child : o.children()) below = std::max(below, Height(*child));
  // A leaf gives 0 + 1 = 1; a root whose child has a child gives 3.
  return below + 1;
}

}  // namespace

// Reads one file's objects into dormant trees, then resolves the references.
class SceneFileReader {
 public:
  SceneFileReader(Engine& engine, std::string label, std::string dir, bool templateMode)
      : engine_(engine), dir_(std::move(dir)), templateMode_(templateMode) {
    ctx_.file = std::move(label);
    // Only queues the reference, because its target may come later in the file. Both callbacks
    // capture this, so the reader must stay where it was constructed.
    ctx_.deferRef = [this](std::string path, std::string component, GameObject* base, RefAssign assign,
                           std::string where) {
      pending_.push_back({std::move(path), std::move(component), base, std::move(assign), std::move(where)});
    };
    ctx_.findTemplate = [this](const std::string& name) { return FindTemplate(name); };
  }

  const std::string& error() const { return ctx_.error(); }

  bool ReadTemplates(const Json& doc) {
    if (!doc.contains("templates")) return true;
    const Json& t = doc["templates"];
    ctx_.objectPath = "/";
    ctx_.field = "templates";
    if (!t.is_object()) return ctx_.Fail("expected an object of name: path");
    for (auto it = t.begin(); it != t.end(); ++it) {
      ctx_.field = "templates." + it.key();
      if (!it.value().is_string()) return ctx_.Fail("expected a file path");
      // Paths are taken relative to the directory of the file being read; joining with an absolute
      // path yields that path alone.
      fs::path p = fs::path(dir_) / it.value().get<std::string>();
      std::string error;
      auto loaded = engine_.LoadTemplateFile(p.string(), error);
      if (!loaded) return ctx_.Fail(error);
      local_[it.key()] = loaded;
    }
    return true;
  }

  // depth: 1 for a root of the file.
  std::unique_ptr<GameObject> ReadObject(const Json& j, const std::string& parentPath, GameObject* base,
                                         std::size_t depth) {
    ctx_.field.clear();
    // The name is not known yet, so an early error under /Car is reported at "/Car/?".
    ctx_.objectPath = parentPath + "/?";
    if (!j.is_object()) return Fail("expected an object description");
    // Checked before anything is built, which also bounds the recursion through the children.
    if (depth > kMaxObjectDepth) return Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");

    std::unique_ptr<GameObject> object;
    GameObject* instanceBase = base;
    if (j.contains("instance")) {
      ctx_.field = "instance";
      if (!j["instance"].is_string()) return Fail("expected a template name");
      auto t = FindTemplate(j["instance"].get<std::string>());
      if (!t) return Fail("no template named '" + j["instance"].get<std::string>() + "'");
      // The copied root sits at depth, so its deepest object lies at depth + Height - 1: a
      // template 3 levels high placed at depth 2 reaches level 4.
      if (depth + Height(*t->root) - 1 > kMaxObjectDepth)
        return Fail("template '" + t->name + "' placed here nests deeper than " + std::to_string(kMaxObjectDepth) +
                    " levels");
      object = engine_.CopyTree(*t->root);
      // From here on the copied root, not the base passed in, is the starting point for references
      // in this object's components and children.
      instanceBase = object.get();
    } else {
      object = std::make_unique<GameObject>();
      // References inside a template file are relative to its root.
      if (!base && templateMode_) instanceBase = object.get();
    }
    GameObject& o = *object;
    // Read ahead of the other keys, because the path used in later errors and passed to the
    // children contains the name. Without this key an instance keeps the name its copy came with.
    if (j.contains("name")) {
      ctx_.field = "name";
      std::string name;
      if (!FieldCodec<std::string>::Read(j["name"], name, ctx_)) return nullptr;
      o.SetName(name);
    }
    const std::string path = parentPath + "/" + o.name();
    ctx_.objectPath = path;

    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      ctx_.field = key;
      // These keys are handled outside the loop. Whatever no branch knows is an error, so a
      // misspelt key fails the load instead of being ignored.
      if (key == "name" || key == "instance" || key == "components" || key == "children" || key == "set") continue;
      if (key == "tag") {
        std::string tag;
        if (!FieldCodec<std::string>::Read(v, tag, ctx_)) return nullptr;
        o.SetTag(tag);
      } else if (key == "layer") {
        int layer = 0;
        if (v.is_string()) {
          // An unknown or empty name comes back as -1, which must not reach SetLayer.
          layer = LayerMask::NameToLayer(v.get<std::string>());
          if (layer < 0) return Fail("no layer named '" + v.get<std::string>() + "'");
        } else if (!FieldCodec<int>::Read(v, layer, ctx_)) {
          return nullptr;
        } else if (layer < 0 || layer > 31) {
          return Fail("a layer is 0 to 31");
        }
        o.SetLayer(layer);
      } else if (key == "active") {
        bool active = true;
        if (!FieldCodec<bool>::Read(v, active, ctx_)) return nullptr;
        o.activeSelf_ = active;
      } else if (key == "position") {
        Vector3 p;
        if (!FieldCodec<Vector3>::Read(v, p, ctx_)) return nullptr;
        // Position, rotation and scale are local values, so they can be set now although a child
        // is attached to its parent only after it has been read in full.
        o.transform().SetLocalPosition(p);
      } else if (key == "rotation") {
        Quaternion q;
        if (!FieldCodec<Quaternion>::Read(v, q, ctx_)) return nullptr;
        o.transform().SetLocalRotation(q);
      } else if (key == "scale") {
        Vector3 s;
        if (!FieldCodec<Vector3>::Read(v, s, ctx_)) return nullptr;
        o.transform().SetLocalScale(s);
      } else {
        return Fail("unknown key");
      }
    }

    if (j.contains("components")) {
      ctx_.field = "components";
      const Json& list = j["components"];
      if (!list.is_array()) return Fail("expected an array of components");
      for (const Json& c : list)
        if (!ReadComponent(o, c, instanceBase)) return nullptr;
    }
    // Runs after "components" and before "children", so a key can reach the components added above
    // and the children copied from a template, but not the children listed in this same object.
    if (j.contains("set")) {
      ctx_.field = "set";
      if (!j["set"].is_object()) return Fail("expected an object of component type: fields");
      for (auto it = j["set"].begin(); it != j["set"].end(); ++it)
        if (!ApplySet(o, it.key(), it.value(), path)) return nullptr;
    }
    if (j.contains("children")) {
      ctx_.field = "children";
      const Json& list = j["children"];
      if (!list.is_array()) return Fail("expected an array of objects");
      for (const Json& c : list) {
        std::unique_ptr<GameObject> child = ReadObject(c, path, instanceBase, depth + 1);
        // A null child ends the whole load. The unique_ptrs free the partly built tree, and
        // ReadDocument returns before Resolve could follow queued pointers into it.
        if (!child) return nullptr;
        child->parent_ = &o;
        o.children_.push_back(std::move(child));
      }
    }
    return object;
  }

  bool Resolve(const std::vector<GameObject*>& roots) {
    for (Pending& p : pending_) {
      GameObject* target = Find(p.path, p.base, roots);
      if (!target) return ctx_.FailAt(p.where, "no object at '" + p.path + "'");
      // By now ctx_ describes the last thing read, so a fresh context collects the message from
      // assign, and the place saved with the reference is reported instead.
      ReadContext c;
      if (!p.assign(target, p.component, c)) return ctx_.FailAt(p.where, c.error());
    }
    return true;
  }

 private:
  struct Pending {
    std::string path;
    std::string component;
    // Not owned; it points into a tree that must still be alive when Resolve runs.
    GameObject* base;
    RefAssign assign;
    std::string where;
  };

  std::unique_ptr<GameObject> Fail(const std::string& message) {
    ctx_.Fail(message);
    return nullptr;
  }

  std::shared_ptr<Template> FindTemplate(const std::string& name) {
    // A name from this file's own "templates" wins over the same name known to the engine.
    if (auto it = local_.find(name); it != local_.end()) return it->second;
    return engine_.FindTemplate(name);
  }

  // Touches only the keys present: a new component keeps its defaults for the rest, and one
  // changed through "set" keeps the values it had. Stops at the first bad field, leaving earlier
  // ones changed.
  bool ReadFields(Component& c, const ComponentType& type, const Json& j, GameObject* base) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type") continue;
      ctx_.field = type.name + "." + it.key();
      if (it.key() == "enabled") {
        bool enabled = true;
        if (!FieldCodec<bool>::Read(it.value(), enabled, ctx_)) return false;
        c.enabled_ = enabled;
        continue;
      }
      const FieldInfo* f = type.FindField(it.key());
      if (!f) return ctx_.Fail("unknown field");
      // Null for an object of a scene file that is outside any instance.
      ctx_.base = base;
      if (!f->read(&c, it.value(), ctx_)) return false;
    }
    return true;
  }

  bool ReadComponent(GameObject& o, const Json& j, GameObject* base) {
    ctx_.field = "components";
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
      return ctx_.Fail("each component needs a \"type\"");
    const std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = Registry::Get().Find(typeName);
    ctx_.field = typeName;
    if (!type) return ctx_.Fail("unknown component type");
    std::unique_ptr<Component> c = type->create();
    c->type_ = type;
    c->owner_ = &o;
    // Kept because the object takes ownership on the next line. If a field then fails to read, the
    // component is freed together with the object.
    Component* raw = c.get();
    o.components_.push_back(std::move(c));
    GameObject::CountComponentChange(*raw, 1);
    return ReadFields(*raw, *type, j, base);
  }

  // "Type" sets fields on the instance root's component; "Child/Path/Type" on a child's.
  bool ApplySet(GameObject& root, const std::string& key, const Json& fields, const std::string& path) {
    ctx_.field = "set." + key;
    GameObject* target = &root;
    std::string typeName = key;
    // Splits at the last slash: "Body/Wheel/Light" means component Light on the child Body/Wheel,
    // while a key without a slash stays on the root.
    if (auto slash = key.rfind('/'); slash != std::string::npos) {
      Transform* t = root.transform().Find(key.substr(0, slash));
      if (!t) return ctx_.Fail("no child '" + key.substr(0, slash) + "'");
      target = &t->gameObject();
      typeName = key.substr(slash + 1);
    }
    if (!fields.is_object()) return ctx_.Fail("expected an object of fields");
    Component* c = target->GetComponent(typeName);
    if (!c || !c->type()) return ctx_.Fail("no component " + typeName + " on " + path);
    // The base stays the root even when the component is on a child, so relative references start
    // at the object that holds the "set".
    return ReadFields(*c, *c->type(), fields, &root);
  }

  static GameObject* Find(const std::string& path, GameObject* base, const std::vector<GameObject*>& roots) {
    // Both forms mean the base itself, so without a base the result is null.
    if (path.empty() || path == ".") return base;
    // With a base, a path without a leading slash is looked up only below it. Without one, the
    // same path is searched from the roots as if it began with a slash.
    if (path[0] != '/' && base) {
      Transform* t = base->transform().Find(path);
      return t ? &t->gameObject() : nullptr;
    }
    std::string_view rest = path;
    if (rest[0] == '/') rest.remove_prefix(1);
    const auto slash = rest.find('/');
    // "/Car/Door" gives "Car" here and leaves "Door" as the child path. With no slash left, substr
    // takes the whole rest as the root's name.
    const std::string_view first = rest.substr(0, slash);
    for (GameObject* r : roots) {
      if (r->name() != first) continue;
      if (slash == std::string_view::npos) return r;
      // Roots may share a name, so when the child is not below this one the loop tries the next.
      if (Transform* t = r->transform().Find(rest.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
  }

  Engine& engine_;
  std::string dir_;
  ReadContext ctx_;
  std::vector<Pending> pending_;
  bool templateMode_;
  std::unordered_map<std::string, std::shared_ptr<Template>> local_;
};

namespace {

SceneLoadResult ReadDocument(Engine& engine, const Json& doc, const std::string& label, const std::string& baseDir,
                             bool templateMode) {
  SceneLoadResult result;
  SceneFileReader loader(engine, label, baseDir, templateMode);

  if (!doc.is_object()) {
    result.error = label + ": a scene file is a JSON object";
    return result;
  }
  if (doc.contains("scene")) {
    if (!doc["scene"].is_string()) {
      result.error = label + ": \"scene\" must be a name";
      return result;
    }
    result.name = doc["scene"].get<std::string>();
  }
  // Must come before the objects, because an "instance" looks up its template while it is being
  // read.
  if (!loader.ReadTemplates(doc)) {
    result.error = loader.error();
    return result;
  }
  std::vector<std::unique_ptr<GameObject>> roots;
  if (doc.contains("objects")) {
    if (!doc["objects"].is_array()) {
      result.error = label + ": \"objects\" must be an array";
      return result;
    }
    for (const Json& j : doc["objects"]) {
      auto o = loader.ReadObject(j, "", nullptr, 1);
      if (!o) {
        result.error = loader.error();
        return result;
      }
      roots.push_back(std::move(o));
    }
  }
  // Resolve needs all the roots at once, since a reference may lead from one root to another.
  std::vector<GameObject*> raw;
  for (auto& r : roots) raw.push_back(r.get());
  if (!loader.Resolve(raw)) {
    result.error = loader.error();
    return result;
  }
  // Handed over only at the end, so a result that carries an error has no roots.
  result.roots = std::move(roots);
  return result;
}

}  // namespace

SceneLoadResult LoadSceneJson(Engine& engine, const Json& doc, const std::string& label, const std::string& baseDir) {
  return ReadDocument(engine, doc, label, baseDir, false);
}

SceneLoadResult LoadSceneFile(Engine& engine, const std::string& path) {
  SceneLoadResult result;
  Json doc;
  std::string error;
  if (!ReadJsonFile(path, doc, error)) {
    result.error = error;
    return result;
  }
  // The path doubles as the label in errors, and its directory is where relative template paths
  // start.
  return LoadSceneJson(engine, doc, path, fs::path(path).parent_path().string());
}

std::shared_ptr<Template> LoadTemplateJson(Engine& engine, const Json& doc, const std::string& label,
                                           const std::string& baseDir, std::string& error) {
  // The default name is the file name without its extension: "props/Crate.json" gives "Crate"
  // unless the document has a "name".
  const std::string fileName = fs::path(label).stem().string();
  std::string name = fileName;
  if (doc.is_object() && doc.contains("name")) {
    if (!doc["name"].is_string()) {
      error = label + ": /: name: expected a string, got " + JsonKind(doc["name"]);
      return nullptr;
    }
    name = doc["name"].get<std::string>();
  }
  // A template file holds one object, as "object" or as the only entry of "objects".
  Json scene = doc;
  // Rewrites the copy so that ReadDocument sees a single form: an "object" holding X becomes
  // "objects" holding [X], replacing any "objects" already there.
  if (doc.is_object() && doc.contains("object")) {
    scene["objects"] = Json::array({doc["object"]});
    scene.erase("object");
  }
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array() ||
      scene["objects"].size() != 1) {
    error = label + ": a template file holds exactly one object (\"object\": { ... })";
    return nullptr;
  }
  SceneLoadResult loaded = ReadDocument(engine, scene, label, baseDir, true);
  if (loaded.error) {
    error = *loaded.error;
    return nullptr;
  }
  auto t = std::make_shared<Template>();
  t->name = std::move(name);
  t->source = label;
  // The size check above let exactly one entry through, so a load without an error has one root
  // and front() is valid.
  t->root = std::move(loaded.roots.front());
  return t;
}

std::shared_ptr<Template> LoadTemplateFile(Engine& engine, const std::string& path, std::string& error) {
  Json doc;
  if (!ReadJsonFile(path, doc, error)) return nullptr;
  return LoadTemplateJson(engine, doc, path, fs::path(path).parent_path().string(), error);
}

}  // namespace engine
