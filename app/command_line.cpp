/*
 * Turns the argument list, program name already removed, into one Command: run options, versus
 * options, a help request or an error. ParseCommandLine picks a parser by the first word, and
 * ParseRun or ParseVersus then walks the rest with an index that moves past each option and its
 * value. Both hand the options they share to ParseRunOption. Parsing stops at the first error or
 * help request, so options read before it are dropped with the local struct that held them.
 */
#include "app/command_line.h"

#include <charconv>
#include <optional>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // Succeeds only when the whole text is one number, so an empty value and trailing characters
  // both fail.
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    try {
      // stod stops at the first character it can't use and reports how many it took: "1.5s" gives
      // used 3 against a size of 4, so it is refused. It throws on text that is no number or is
      // out of range, which the catch turns into false.
      std::size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      return used == text.size();
    } catch (...) {
      return false;
    }
  } else {
    // from_chars doesn't throw, skips no spaces and takes no plus sign. A minus sign is refused
    // for an unsigned T, which keeps --seed non-negative. Overflow sets ec, and "12x" leaves end
    // at the x, short of the text's end.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
  }
}

CommandLineError Error(std::string message) { return {std::move(message) + " (see veltro --help)"}; }

// One option shared by `run` and `versus`. Returns false when args[i] is not
// one of them; error is set when it is one but its value is wrong.
bool ParseRunOption(const std::vector<std::string>& args, std::size_t& i, RunOptions& o,
                    std::optional<CommandLineError>& error) {
  // Bound before i moves, so a still names the option after its value has been taken, as the file
  // path message below needs.
  const std::string& a = args[i];
  // Leaves i on the value it took, and the caller's own ++i then steps past it. With no argument
  // left it returns false and i stays put.
  auto value = [&](std::string& out) {
    if (i + 1 >= args.size()) return false;
    out = args[++i];
    return true;
  };
  std::string v;
  if (a == "--headless") {
    o.headless = true;
  } else if (a == "--real-time") {
    o.realTime = true;
  } else if (a == "--fps") {
    int fps = 0;
    // The tests run left to right, so a missing value is never parsed. The field is set below even
    // after an error, which is harmless because both callers return the error instead of the
    // options.
    if (!value(v) || !ParseNumber(v, fps) || fps <= 0 || fps > 10000) error = Error("--fps needs a frame rate from 1 to 10000");
    o.fps = fps;
  } else if (a == "--seconds") {
    double sec = 0;
    // Written as !(sec > 0) so that NaN, which stod accepts and which fails every comparison, is
    // refused too. The upper bound also stops infinity.
    if (!value(v) || !ParseNumber(v, sec) || !(sec > 0) || sec > 1e7) error = Error("--seconds needs a positive number of seconds");
    o.seconds = sec;
  } else if (a == "--frames") {
    long long n = 0;
    if (!value(v) || !ParseNumber(v, n) || n <= 0) error = Error("--frames needs a positive number of frames");
    o.frames = n;
  } else if (a == "--seed") {
    if (!value(v) || !ParseNumber(v, o.seed)) error = Error("--seed needs a non-negative integer");
  } else if (a == "--input" || a == "--dump" || a == "--log" || a == "--prefs" || a == "--screenshot" ||
             a == "--sound-log") {
    // The six file options differ only in the field they fill, so one pointer picks it and they
    // share the check for a missing or empty path.
    std::string* target = a == "--input" ? &o.input : a == "--dump" ? &o.dump : a == "--log" ? &o.log
                        : a == "--prefs" ? &o.prefs : a == "--screenshot" ? &o.screenshot : &o.soundLog;
    if (!value(*target) || target->empty()) error = Error(a + " needs a file path");
  } else if (a == "--screen") {
    // "1280x720" has its x at index 4, giving 1280 and 720. A missing value is treated like one
    // without an x, and "x720" fails because its width is empty.
    const auto x = value(v) ? v.find('x') : std::string::npos;
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 16 ||
        h < 16 || w > 16384 || h > 16384)
      error = Error("--screen needs WIDTHxHEIGHT, for example 1280x720");
    o.screenWidth = w;
    o.screenHeight = h;
  } else if (a == "--platform") {
    if (!value(v) || !engine::Application::ParsePlatform(v, o.platform)) error = Error("--platform needs desktop, android or ios");
  } else {
    return false;
  }
  return true;
}

Command ParseRun(const std::vector<std::string>& args, std::size_t i, RunOptions o) {
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<CommandLineError> error;
    // Tested as each argument is reached, so help wins over mistakes that come later but not over
    // an earlier one.
    if (a == "--help" || a == "-h") return HelpRequest{};
    // True means the argument was recognised, not that it was valid: error has to be looked at
    // before going on.
    if (ParseRunOption(args, i, o, error)) {
      if (error) return *error;
    } else if (!a.empty() && a[0] == '-') {
      return Error("unknown option '" + a + "'");
    } else if (o.scene.empty()) {
      o.scene = a;
    } else {
      return Error("unexpected argument '" + a + "'");
    }
  }
  return o;
}

Command ParseVersus(const std::vector<std::string>& args, std::size_t i) {
  VersusOptions o;
  // Set before the loop so that --scene can replace it.
  o.run.scene = "versus";
  int roles = 0;
  bool portGiven = false;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<CommandLineError> error;
    if (a == "--host") {
      o.role = VersusOptions::Role::Host;
      // Counted rather than just stored, so that two roles, or the same one given twice, are
      // refused after the loop instead of the last one winning.
      ++roles;
    } else if (a == "--find") {
      o.role = VersusOptions::Role::Find;
      ++roles;
    } else if (a == "--join") {
      if (i + 1 >= args.size()) return Error("--join needs HOST[:PORT]");
      std::string target = args[++i];
      // Splits at the last colon: "box:7000" gives host "box" and port 7000. Without a colon the
      // default port stays.
      if (auto colon = target.rfind(':'); colon != std::string::npos) {
        // Port 0 is refused here, though --port takes it, because a client must name the port it
        // connects to.
        if (!ParseNumber(target.substr(colon + 1), o.port) || o.port <= 0 || o.port > 65535)
          return Error("--join needs HOST[:PORT] with a port from 1 to 65535");
        target = target.substr(0, colon);
      }
      if (target.empty()) return Error("--join needs a host");
      o.joinHost = target;
      o.role = VersusOptions::Role::Join;
      ++roles;
    } else if (a == "--port") {
      // 0 takes any free port (printed when hosting).
      if (i + 1 >= args.size() || !ParseNumber(args[++i], o.port) || o.port < 0 || o.port > 65535)
        return Error("--port needs 0 to 65535");
      portGiven = true;
    } else if (a == "--dedicated") {
      o.dedicated = true;
    } else if (a == "--scene") {
      // The value is checked before i moves, so an empty scene name never replaces the default.
      if (i + 1 >= args.size() || args[i + 1].empty()) return Error("--scene needs a scene name or file");
      o.run.scene = args[++i];
    } else if (a == "--net-sim") {
      if (i + 1 >= args.size()) return Error("--net-sim needs LATENCY,JITTER,LOSS, for example 100ms,20ms,5%");
      o.netSim = args[++i];
    } else if (a == "--help" || a == "-h") {
      return HelpRequest{};
    } else if (ParseRunOption(args, i, o.run, error)) {
      if (error) return *error;
    } else {
      return Error("unknown versus option '" + a + "'");
    }
  }
  // These checks wait until all arguments are read, so --port 0 --host and --host --port 0 are
  // equally good.
  if (roles != 1) return Error("versus needs exactly one of --host, --join HOST[:PORT] or --find");
  if (o.dedicated && o.role != VersusOptions::Role::Host) return Error("--dedicated goes with --host");
  if (portGiven && o.role != VersusOptions::Role::Host) return Error("--port goes with --host (join with HOST:PORT)");
  return o;
}

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& args) {
  // The empty scene is passed on as it is; the caller chooses what to open.
  if (args.empty()) return RunOptions{};
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") return HelpRequest{};
  if (args[0] == "run") {
    Command c = ParseRun(args, 1, RunOptions{});
    // get_if yields null for a help request or an error, so those are returned unchanged and only
    // real run options are tested for a scene.
    if (auto* o = std::get_if<RunOptions>(&c); o && o->scene.empty()) return Error("run needs a scene name or file");
    return c;
  }
  if (args[0] == "versus") return ParseVersus(args, 1);
  return Error("unknown command '" + args[0] + "'");
}

const char* HelpText() {
  return R"(veltro — tank battle and golf-shot game

usage:
  veltro                          the game in a window, starting at the menu
  veltro run SCENE [options]      one scene: a registered name (menu, battle, golf, ...) or a scene file
  veltro versus --host [--port P] [--headless] [--dedicated] [run options] [--net-sim L,J,LOSS]
  veltro versus --join HOST[:PORT] [--headless] [run options] [--net-sim L,J,LOSS]
  veltro versus --find            hosts on the local network, with their players and free slots
  veltro --help

run options:
  --headless          no window and no sound device; frames stepped with a fixed frame time
  --real-time         (headless, or a window with --fps) keep to the clock, as a networked game does,
                      instead of running flat out
  --fps N             frame rate of the fixed frame time (default: what the scene asks, else 60)
  --seconds S         stop after S seconds of game time (headless default: 60)
  --frames N          stop after N frames
  --seed N            seed of the game's random numbers (default 0)
  --input FILE        scripted input: lines "TIME VERB ARGS" (down/up/tap NAME, touch X Y, move X Y,
                      release, key NAME)
  --dump FILE         write the whole scene as JSON at the end of the run
  --log FILE          also write the log to FILE
  --prefs PATH        preferences file (":memory:" for none)
  --screen WxH        screen size in pixels (default 1280x720)
  --platform P        desktop, android or ios: what the game's platform test answers
  --screenshot FILE   (windowed) save the last frame as PNG
  --sound-log FILE    write every sound started (game time, sound-device clock, clip, volume, source)

versus options:
  --port P            port to host on (default 7777; 0: any free port, printed at start)
  --dedicated         the host serves without playing: no player of its own
  --scene NAME        another networked scene (default: versus, the networked battle)
  --net-sim L,J,LOSS  a bad network for what this process receives, e.g. 100ms,20ms,5%
)";
}

}  // namespace app
