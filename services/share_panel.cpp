#include "services/share_panel.h"

#include <cstdlib>
#include <filesystem>

namespace Veltro {

std::string SharePanel::SavedText(const std::string& screenshotFile, const std::string& clipFile) {
  const std::string& first = screenshotFile.empty() ? clipFile : screenshotFile;
  if (first.empty()) return "";
  std::string folder = std::filesystem::path(first).parent_path().string();
  if (const char* home = std::getenv("HOME"); home && *home && folder.rfind(home, 0) == 0)
    folder = "~" + folder.substr(std::string(home).size());
  std::string text = "Saved in " + folder + ":";
  for (const std::string* file : {&screenshotFile, &clipFile})
    if (!file->empty()) text += "\n" + std::filesystem::path(*file).filename().string();
  return text;
}

}  // namespace Veltro
