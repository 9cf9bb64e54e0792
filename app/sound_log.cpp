/*
 * Writes a header line and then one line per sound in the audio system's log, and reports failure
 * through the stream's state.
 */
#include "app/sound_log.h"

#include <cstdio>
#include <fstream>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace app {

bool WriteSoundLog(const engine::Engine& engine, const std::string& path) {
  std::ofstream out(path);
  if (out) {
    out << "# game_time device_time clip volume source (device_time -1: no sound device)\n";
    // Without an audio system the file holds just the header, and that still counts as success.
    if (const auto* audio = engine.GetSystem<engine::AudioSystem>())
      for (const engine::PlayedSound& s : audio->log()) {
        char line[96];
        std::snprintf(line, sizeof line, "%.4f %.4f ", s.time, s.deviceTime);
        out << line << s.clip << ' ' << s.volume << ' ' << s.source << '\n';
      }
  }
  if (out) return true;
  engine::Log::Error("Sound log could not be written to " + path + ".");
  return false;
}

}  // namespace app
