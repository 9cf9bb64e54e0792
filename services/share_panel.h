// Sharing at the end of a game: the sharer saves the last frame as a picture and the
// last seconds as an animated clip into the player's pictures folder (window game only:
// headless nothing is recorded), and holds the switch that turns sharing off; the share
// panel shows where they went.
#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/ui/text.h"

namespace Veltro {

class ScreenshotSharer : public engine::Component {
 public:
  bool disableSharing = false;
  std::string lastScreenshot;  // file of the last captured screenshot, "" for none
  std::string lastClip;        // file of the last recorded clip, "" for none

  static void Reflect(engine::TypeBuilder<ScreenshotSharer>& t) {
    t.field("disableSharing", &ScreenshotSharer::disableSharing)
        .field("lastScreenshot", &ScreenshotSharer::lastScreenshot)
        .field("lastClip", &ScreenshotSharer::lastClip);
  }

  // Records while the sharer's screen is up.
  void OnEnable() override;
  void OnDisable() override;
  // Saves what the window showed as "veltro-<game>-<time>.png" and ".gif"; lastScreenshot and
  // lastClip name the files, or stay "" for what could not be saved (a warning says why).
  void Capture(const std::string& game);

  // $XDG_PICTURES_DIR, else ~/Pictures.
  static std::string PicturesFolder();
};

class SharePanel : public engine::Component {
 public:
  std::string screenshot;
  std::string clip;
  engine::Ref<engine::Text> pathsText;  // where the files were saved, for the player to share

  static void Reflect(engine::TypeBuilder<SharePanel>& t) {
    t.field("screenshot", &SharePanel::screenshot).field("clip", &SharePanel::clip).field("pathsText", &SharePanel::pathsText);
  }

  void Show(const std::string& screenshotFile, const std::string& clipFile) {
    screenshot = screenshotFile;
    clip = clipFile;
    if (pathsText) pathsText->text = SavedText(screenshot, clip);
  }

  // "Saved in FOLDER:" and each file's name on a line of its own; the home folder as "~".
  static std::string SavedText(const std::string& screenshotFile, const std::string& clipFile);
};

}  // namespace Veltro
