#include "platform/core/json_reader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;

// Builds the document like nlohmann's own parser, but keeps track of where it
// is (object names and keys) so that a refusal can say where, and stops at the
// depth limit before anything deep is built.
class TrackingReader {
 public:
  explicit TrackingReader(Json& root) : root_(root) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool v) { return Add(v); }
  bool number_integer(Json::number_integer_t v) { return Add(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Add(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(v); }
  bool string(Json::string_t& v) {
    if (!frames_.empty() && !frames_.back().array && frames_.back().key == "name") frames_.back().name = v;
    return Add(std::move(v));
  }
  bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) { return Open(Json::object(), false); }
  bool start_array(std::size_t) { return Open(Json::array(), true); }
  bool key(Json::string_t& k) {
    frames_.back().key = k;
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
    // 406: a number that does not fit a double; everything else is a syntax error.
    if (e.id == 406) return Fail("the number " + token + " is out of range");
    syntaxError_ = e.what();
    return false;
  }

  const std::string& syntaxError() const { return syntaxError_; }
  // "/Object/Path: field: what is wrong" for a refusal other than a syntax error.
  const std::string& refusal() const { return refusal_; }

 private:
  struct Frame {
    Json* value;
    bool array;
    bool sceneObject;     // an entry of "objects" or "children", or a template's "object"
    std::size_t done = 0;  // entries completed (arrays)
    std::string key;       // key being read (objects)
    std::string name;      // the object's "name", once read
  };

  // Where the next value goes: the scene object it belongs to, then its field.
  std::string Location() const {
    std::string objectPath;
    std::string field;
    for (const Frame& f : frames_) {
      if (f.sceneObject) {
        objectPath += "/" + (f.name.empty() ? std::string("?") : f.name);
        field.clear();
      }
      if (f.array) field += "[" + std::to_string(f.done) + "]";
      else if (!f.key.empty()) field += (field.empty() ? "" : ".") + f.key;
    }
    // Nesting deep enough to be refused would make a line of hundreds of "[0]".
    constexpr std::size_t kShown = 64;
    if (field.size() > kShown) field = field.substr(0, kShown) + "…";
    if (objectPath.size() > 4 * kShown) objectPath = objectPath.substr(0, 4 * kShown) + "…";
    return (objectPath.empty() ? "/" : objectPath) + (field.empty() ? "" : ": " + field);
  }

  bool Fail(const std::string& what) {
    refusal_ = Location() + ": " + what;
    return false;
  }

  Json* Place(Json&& v) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame& top = frames_.back();
    if (top.array) {
      top.value->push_back(std::move(v));
      return &top.value->back();
    }
    Json& slot = (*top.value)[top.key];
    slot = std::move(v);
    return &slot;
  }

  bool Add(Json&& v) {
    Place(std::move(v));
    if (!frames_.empty() && frames_.back().array) frames_.back().done++;
    return true;
  }

  bool Open(Json&& empty, bool array) {
    if (frames_.size() >= kMaxJsonDepth)
      return Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    bool sceneObject = false;
    if (!array && !frames_.empty()) {
      const Frame& top = frames_.back();
      if (top.array && frames_.size() >= 2) {
        const std::string& holder = frames_[frames_.size() - 2].key;
        sceneObject = holder == "objects" || holder == "children";
      } else if (!top.array) {
        sceneObject = top.key == "object" && frames_.size() == 1;
      }
    }
    Json* slot = Place(std::move(empty));
    frames_.push_back({slot, array, sceneObject, 0, {}, {}});
    return true;
  }

  bool Close() {
    frames_.pop_back();
    if (!frames_.empty() && frames_.back().array) frames_.back().done++;
    return true;
  }

  Json& root_;
  std::vector<Frame> frames_;
  std::string syntaxError_;
  std::string refusal_;
};

}  // namespace

bool ParseJsonText(std::string_view text, const std::string& label, Json& out, std::string& error) {
  Json doc;
  TrackingReader reader(doc);
  if (Json::sax_parse(text.begin(), text.end(), &reader)) {
    out = std::move(doc);
    return true;
  }
  error = reader.refusal().empty() ? label + ": not valid JSON (" + reader.syntaxError() + ")"
                                   : label + ": " + reader.refusal();
  return false;
}

bool ReadJsonFile(const std::string& path, Json& out, std::string& error) {
  // A device or a pipe named as a scene file would be read forever.
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    error = path + ": not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseJsonText(text.str(), path, out, error);
}

}  // namespace engine
