// The contexts the field codecs work in: reading a file (with the place of an
// error and the references still to resolve), writing the dump, and remapping
// references when an object tree is copied.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/object.h"

namespace engine {

class GameObject;
struct Template;
class ReadContext;

// Resolves a reference once its target object is known. Returns false after
// calling ctx.Fail when the target does not fit (no such component, say).
using RefAssign = std::function<bool(GameObject* target, const std::string& component, ReadContext& ctx)>;

class ReadContext {
 public:
  std::string file;
  std::string objectPath;
  std::string field;
  GameObject* base = nullptr;  // what relative references start from (the template instance)
  bool finiteOnly = false;     // set while reading numbers that must be finite (vectors, vertices)

  // Records the first error as "file: object path: field: message" and returns false.
  bool Fail(const std::string& message);
  bool FailAt(const std::string& where, const std::string& message);
  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }

  std::function<void(std::string path, std::string component, GameObject* base, RefAssign assign,
                     std::string where)>
      deferRef;
  std::function<std::shared_ptr<Template>(const std::string& name)> findTemplate;

  std::string Where() const;

 private:
  std::string error_;
};

class WriteContext {
 public:
  std::string PathOf(const GameObject* object) const;
};

class RemapTable {
 public:
  void Add(const Object* from, Object* to) { map_[from] = to; }
  Object* Find(const Object* from) const {
    auto it = map_.find(from);
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
