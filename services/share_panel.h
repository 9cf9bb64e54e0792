// Sharing at the end of a game: the sharer holds the last captured screenshot
// and clip and the switch that turns sharing off; the share panel shows them.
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
