/*
 * Parses a text script into a list of timed events and plays it into an Input. Load reads the
 * whole file and passes it to Parse, where InputScriptParser works line by line and stops at the
 * first bad one, so a caller gets either a complete script or a single error. Times may repeat but
 * never go back, which lets FeedUntil walk the list once with next_ and no searching.
 */
#include "platform/input/input_script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <system_error>

namespace engine {
namespace {

constexpr int kMaxScriptFingers = 10;

// The words are views into the line, so they are valid only while the script text lives. "\r"
// counts as space, which lets files with Windows line ends parse the same way.
std::vector<std::string_view> SplitWords(std::string_view line) {
  constexpr std::string_view kSpace = " \t\r\v\f";
  std::vector<std::string_view> words;
  for (std::size_t start = line.find_first_not_of(kSpace); start != std::string_view::npos;) {
    // Without a further space the search gives npos, which min turns into the end of the line; the
    // next search then finds nothing and ends the loop.
    const std::size_t end = std::min(line.find_first_of(kSpace, start), line.size());
    words.push_back(line.substr(start, end - start));
    start = line.find_first_not_of(kSpace, end);
  }
  return words;
}

// Appends instead of chaining operator+, which GCC 12 at -O3 misreads as an overlapping copy.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

// The whole word must be a number, so "1.5x" is refused. "1e39" fits a double but is refused too,
// since it becomes infinite as a float.
std::optional<double> ParseNumber(std::string_view word) {
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Coordinates and scroll end up as float, so they must be finite as floats too.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(static_cast<float>(value))) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

class InputScriptParser {
  enum class Args { None, Name, Point, Number };

 public:
  using Verb = InputScript::Verb;

  explicit InputScriptParser(std::string_view fileName) : fileName_(fileName) {}

  std::variant<InputScript, InputScriptError> Run(std::string_view text) {
    InputScript script;
    double lastTime = 0;
    int lineNumber = 0;
    // With start <= size, the last line is read even without a newline after it; end is then the
    // text size, and start passes it to end the loop. Empty text gives one empty line and so an
    // empty script.
    for (std::size_t start = 0; start <= text.size(); ++lineNumber) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      std::string_view line = text.substr(start, end - start);
      start = end + 1;
      // A '#' cuts the line wherever it stands, even inside a word, so no name or typed text can
      // contain one.
      line = line.substr(0, line.find('#'));
      const std::vector<std::string_view> words = SplitWords(line);
      // The count goes up in the loop header, so blank and comment lines still count and errors
      // point at the right line.
      if (words.empty()) continue;

      InputScript::Event event{};
      if (auto error = ParseEvent(words, lastTime, event)) return Fail(lineNumber + 1, *error);
      lastTime = event.time;
      script.events_.push_back(std::move(event));
    }
    return script;
  }

 private:
  struct VerbInfo {
    std::string_view word;
    Verb verb;
    Args args;
    std::string_view usage;
  };
  static constexpr VerbInfo kVerbs[] = {
      {"down", Verb::Down, Args::Name, "NAME"},       {"up", Verb::Up, Args::Name, "NAME"},
      {"tap", Verb::Tap, Args::Name, "NAME"},         {"touch", Verb::Touch, Args::Point, "X Y"},
      {"move", Verb::Move, Args::Point, "X Y"},        {"release", Verb::Release, Args::None, ""},
      {"key", Verb::Key, Args::Name, "NAME"},         {"keydown", Verb::KeyDown, Args::Name, "NAME"},
      {"keyup", Verb::KeyUp, Args::Name, "NAME"},     {"scroll", Verb::Scroll, Args::Number, "D"},
      {"text", Verb::Text, Args::Name, "WORD"},
  };

  static std::size_t ArgCount(Args args) {
    switch (args) {
      case Args::None: return 0;
      case Args::Point: return 2;
      default: return 1;
    }
  }

  // Fills event from one non-empty line, or says what is wrong with it.
  static std::optional<std::string> ParseEvent(const std::vector<std::string_view>& words, double lastTime,
                                               InputScript::Event& event) {
    // Run skips empty lines, so the first word exists; the second is read only after the size
    // check below.
    const std::optional<double> time = ParseNumber(words[0]);
    if (!time) return Join({"time '", words[0], "' is not a number"});
    if (*time < 0) return Join({"negative time ", words[0]});
    if (*time < lastTime) return Join({"time ", words[0], " goes back before the previous event"});
    if (words.size() < 2) return "missing verb after the time";

    const VerbInfo* info = nullptr;
    for (const VerbInfo& v : kVerbs) {
      if (v.word == words[1]) info = &v;
    }
    if (!info) return Join({"unknown verb '", words[1], "'"});

    const std::size_t expected = ArgCount(info->args);
    // The time and the verb are not arguments. In "0.5 touch 10 20 1" three are given and two
    // expected, so the last may be a finger number and is then taken off the count.
    std::size_t given = words.size() - 2;
    if (given < expected) return Join({"'", info->word, "' needs ", info->usage});
    // A finger's lines may end with its number, for several fingers at once; finger 0 otherwise.
    const bool fingerVerb = info->verb == Verb::Touch || info->verb == Verb::Move || info->verb == Verb::Release;
    if (fingerVerb && given == expected + 1) {
      const std::string_view word = words.back();
      int finger = -1;
      const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), finger);
      // A number outside 0 to 9, or a word that is no number, is not taken off, so the check below
      // reports it as an unexpected argument.
      if (ec == std::errc() && end == word.data() + word.size() && finger >= 0 && finger < kMaxScriptFingers) {
        event.finger = finger;
        --given;
      }
    }
    if (given > expected) return Join({"unexpected argument '", words[2 + expected], "'"});

    event.time = *time;
    event.verb = info->verb;
    std::vector<float> numbers;
    // The event needs its own copy of the name, because the text it came from is gone once Load
    // returns.
    if (info->args == Args::Name) event.name = std::string(words[2]);
    if (info->args == Args::Point || info->args == Args::Number) {
      for (std::size_t i = 2; i < 2 + expected; ++i) {
        const std::optional<double> n = ParseNumber(words[i]);
        if (!n) return Join({"'", words[i], "' is not a number"});
        numbers.push_back(static_cast<float>(*n));
      }
    }
    if (info->args == Args::Point) event.position = {numbers[0], numbers[1]};
    if (info->args == Args::Number) event.amount = numbers[0];
    return std::nullopt;
  }

  InputScriptError Fail(int line, const std::string& what) const {
    // The line is already counted from 1 here; 0 is left for errors about the file itself.
    return {line, Join({fileName_, ":", std::to_string(line), ": ", what})};
  }

  std::string fileName_;
};

std::variant<InputScript, InputScriptError> InputScript::Parse(std::string_view text, std::string_view fileName) {
  return InputScriptParser(fileName).Run(text);
}

std::variant<InputScript, InputScriptError> InputScript::Load(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports trouble through its result instead of throwing, so a missing
  // file and a directory both end in this error.
  if (!std::filesystem::is_regular_file(path, ec)) return InputScriptError{0, Join({path, ": no such input script file"})};
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that could not be opened has its fail bit set but not its end bit, and is caught here.
  if (!in && !in.eof()) return InputScriptError{0, Join({path, ": cannot read the input script"})};
  return Parse(text, path);
}

void InputScript::FeedUntil(double unscaledNow, Input& input) {
  // An event due exactly now is included, and next_ keeps its place between calls so that none is
  // fed twice. With events at 0.1, 0.2 and 0.5, a call at 0.2 feeds two and the next call starts
  // at the third. After a long frame several come at once, and Input spreads conflicting ones over
  // later frames.
  for (; next_ < events_.size() && events_[next_].time <= unscaledNow; ++next_) {
    const Event& e = events_[next_];
    switch (e.verb) {
      case Verb::Down: input.SetButton(e.name, true); break;
      case Verb::Up: input.SetButton(e.name, false); break;
      // The queue holds the release back to the next frame.
      case Verb::Tap: input.SetButton(e.name, true); input.SetButton(e.name, false); break;
      case Verb::Touch: input.TouchBegin(e.finger, e.position); break;
      case Verb::Move: input.TouchMove(e.finger, e.position); break;
      case Verb::Release: input.TouchEnd(e.finger); break;
      case Verb::Key: input.SetKey(e.name, true); input.SetKey(e.name, false); break;
      case Verb::KeyDown: input.SetKey(e.name, true); break;
      case Verb::KeyUp: input.SetKey(e.name, false); break;
      case Verb::Scroll: input.AddScroll(e.amount); break;
      case Verb::Text: input.AddText(e.name); break;
    }
  }
}

}  // namespace engine
