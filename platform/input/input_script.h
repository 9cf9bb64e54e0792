// Timed input read from a text file, for headless runs (`veltro run --input FILE`) and tests.
// One event per line: TIME VERB ARGS; '#' starts a comment; TIME is unscaled seconds since the start.
// text WORD types WORD (no spaces) as keyboard text.
// touch X Y, move X Y and release take an optional finger number (0-9, default 0) for several fingers.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/input.h"
#include "platform/math/vector2.h"

namespace engine {

struct InputScriptError {
  int line;             // 0 when the file itself could not be read
  std::string message;  // "input.txt:7: unknown verb 'jump'"
};

class InputScript {
 public:
  static std::variant<InputScript, InputScriptError> Parse(std::string_view text, std::string_view fileName);
  static std::variant<InputScript, InputScriptError> Load(const std::string& path);

  // Feeds every event due by unscaledNow; call just before Input::BeginFrame.
  void FeedUntil(double unscaledNow, Input& input);
  bool finished() const { return next_ == events_.size(); }

 private:
  enum class Verb { Down, Up, Tap, Touch, Move, Release, Key, KeyDown, KeyUp, Scroll, Text };
  struct Event {
    double time;
    Verb verb;
    std::string name;
    Vector2 position;
    float amount = 0;
    int finger = 0;  // touch, move, release
  };
  friend class InputScriptParser;

  std::vector<Event> events_;
  std::size_t next_ = 0;
};

}  // namespace engine
