/*
 * Builds the text that says where reading failed and keeps the first error reported.
 */
#include "platform/core/data_context.h"

#include "platform/core/game_object.h"

namespace engine {

// Empty parts leave no separator: file "a.json" and field "tag" without an object path give
// "a.json: tag".
std::string ReadContext::Where() const {
  std::string w = file;
  for (const std::string* part : {&objectPath, &field})
    if (!part->empty()) w += (w.empty() ? "" : ": ") + *part;
  return w;
}

bool ReadContext::Fail(const std::string& message) { return FailAt(Where(), message); }

bool ReadContext::FailAt(const std::string& where, const std::string& message) {
  if (error_.empty()) error_ = where.empty() ? message : where + ": " + message;
  return false;
}

std::string WriteContext::PathOf(const GameObject* object) const { return object ? object->path() : std::string(); }

}  // namespace engine
