#include "app/command_line.h"

#include <charconv>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    try {
      std::size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      return used == text.size();
    } catch (...) {
      return false;
    }
  } else {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
  }
}

CommandLineError Error(std::string message) { return {std::move(message) + " (see veltro --help)"}; }

Command ParseRun(const std::vector<std::string>& args, std::size_t i, RunOptions o) {
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      return HelpRequest{};
    } else if (a == "--fps") {
      int fps = 0;
      if (!value(v) || !ParseNumber(v, fps) || fps <= 0 || fps > 10000) return Error("--fps needs a frame rate from 1 to 10000");
      o.fps = fps;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseNumber(v, s) || !(s > 0) || s > 1e7) return Error("--seconds needs a positive number of seconds");
      o.seconds = s;
    } else if (a == "--frames") {
      long long n = 0;
      if (!value(v) || !ParseNumber(v, n) || n <= 0) return Error("--frames needs a positive number of frames");
      o.frames = n;
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, o.seed)) return Error("--seed needs a non-negative integer");
    } else if (a == "--input" || a == "--dump" || a == "--log" || a == "--prefs" || a == "--screenshot") {
      std::string* target = a == "--input" ? &o.input : a == "--dump" ? &o.dump : a == "--log" ? &o.log
                          : a == "--prefs" ? &o.prefs : &o.screenshot;
      if (!value(*target) || target->empty()) return Error(a + " needs a file path");
    } else if (a == "--screen") {
      const auto x = value(v) ? v.find('x') : std::string::npos;
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 16384 || h > 16384)
        return Error("--screen needs WIDTHxHEIGHT, for example 1280x720");
      o.screenWidth = w;
      o.screenHeight = h;
    } else if (a == "--platform") {
      if (!value(v) || !engine::Application::ParsePlatform(v, o.platform))
        return Error("--platform needs desktop, android or ios");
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
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--host") {
      o.host = true;
    } else if (a == "--join" && i + 1 < args.size()) {
      std::string target = args[++i];
      if (auto colon = target.rfind(':'); colon != std::string::npos) {
        if (!ParseNumber(target.substr(colon + 1), o.port) || o.port <= 0 || o.port > 65535)
          return Error("--join needs HOST[:PORT] with a port from 1 to 65535");
        target = target.substr(0, colon);
      }
      if (target.empty()) return Error("--join needs a host");
      o.joinHost = target;
    } else if (a == "--port" && i + 1 < args.size()) {
      if (!ParseNumber(args[++i], o.port) || o.port <= 0 || o.port > 65535) return Error("--port needs 1 to 65535");
    } else if (a == "--headless") {
      o.headless = true;
    } else {
      return Error("unknown versus option '" + a + "'");
    }
  }
  if (o.host == !o.joinHost.empty()) return Error("versus needs exactly one of --host or --join HOST[:PORT]");
  return o;
}

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return RunOptions{};
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") return HelpRequest{};
  if (args[0] == "run") {
    Command c = ParseRun(args, 1, RunOptions{});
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
  veltro versus --host [--port P] [--headless]
  veltro versus --join HOST[:PORT] [--headless]
  veltro --help

run options:
  --headless          no window and no sound device; frames stepped with a fixed frame time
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
)";
}

}  // namespace app
