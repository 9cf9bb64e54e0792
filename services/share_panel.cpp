/*
 * Saves the end of a game to disk and words the message about it. The sharer switches the frame
 * recorder on and off with itself; Capture writes the recorder's last frame and its clip as two
 * files with one base name. SavedText turns the two paths into the text the panel shows.
 */
#include "services/share_panel.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/frame_recorder.h"
#include "platform/render/picture_files.h"

namespace Veltro {

void ScreenshotSharer::OnEnable() {
  if (engine::FrameRecorder* recorder = engine::CurrentFrameRecorder(); recorder && !disableSharing)
    recorder->SetRecording(true);
}

void ScreenshotSharer::OnDisable() {
  // Switched off whatever disableSharing says, as the flag may have changed since OnEnable.
  if (engine::FrameRecorder* recorder = engine::CurrentFrameRecorder()) recorder->SetRecording(false);
}

std::string ScreenshotSharer::PicturesFolder() {
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  return (std::filesystem::path(home && *home ? home : ".") / "Pictures").string();
}

void ScreenshotSharer::Capture(const std::string& game) {
  // Cleared before the early return, so a capture that saves nothing does not leave the names of
  // an earlier one.
  lastScreenshot.clear();
  lastClip.clear();
  const engine::FrameRecorder* recorder = engine::CurrentFrameRecorder();
  if (disableSharing || !recorder || recorder->lastFrame().empty()) return;
  const std::string folder = PicturesFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  // Should the local time be unavailable, stamp stays empty and the base name ends in a dash.
  if (std::tm local{}; localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = (std::filesystem::path(folder) / ("veltro-" + game + "-" + stamp)).string();
  if (const std::string error = engine::WritePngPicture(recorder->lastFrame(), base + ".png"); error.empty())
    lastScreenshot = base + ".png";
  else
    engine::Log::Warning("Sharing: the picture was not saved: " + error + ".");
  const std::vector<engine::Picture> frames(recorder->clip().begin(), recorder->clip().end());
  if (const std::string error = engine::WriteGifClip(frames, recorder->framesPerSecond, base + ".gif"); error.empty())
    lastClip = base + ".gif";
  else
    engine::Log::Warning("Sharing: the clip was not saved: " + error + ".");
}

std::string SharePanel::SavedText(const std::string& screenshotFile, const std::string& clipFile) {
  // Capture puts both files in one folder, so the first path present names it; with neither there
  // is nothing to say.
  const std::string& first = screenshotFile.empty() ? clipFile : screenshotFile;
  if (first.empty()) return "";
  std::string folder = std::filesystem::path(first).parent_path().string();
  // rfind at position 0 matches only at the start: with HOME as /home/me, /home/me/Pictures
  // becomes ~/Pictures.
  if (const char* home = std::getenv("HOME"); home && *home && folder.rfind(home, 0) == 0)
    folder = "~" + folder.substr(std::string(home).size());
  std::string text = "Saved in " + folder + ":";
  for (const std::string* file : {&screenshotFile, &clipFile})
    if (!file->empty()) text += "\n" + std::filesystem::path(*file).filename().string();
  return text;
}

}  // namespace Veltro
