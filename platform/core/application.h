// Application and Screen: what the game asks of the process it runs in — the
// platform it believes it is on, the screen size in pixels, and quitting.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhone };

class Application {
 public:
  static RuntimePlatform platform() { return platform_; }
  static bool isMobilePlatform() { return platform_ != RuntimePlatform::Desktop; }
  static void SetPlatform(RuntimePlatform p) { platform_ = p; }
  // "desktop", "android" or "ios"; false for anything else.
  static bool ParsePlatform(std::string_view text, RuntimePlatform& out);

  // Asks the run to end after the current frame.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void ResetQuit() { quitRequested_ = false; }

  // Where scenes and templates live (set by the app at start-up).
  static const std::string& contentRoot() { return contentRoot_; }
  static void SetContentRoot(std::string root) { contentRoot_ = std::move(root); }

 private:
  static inline RuntimePlatform platform_ = RuntimePlatform::Desktop;
  static inline bool quitRequested_ = false;
  static inline std::string contentRoot_ = "content";
};

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
};

}  // namespace engine
