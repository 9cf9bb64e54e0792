// The mixer's three volumes ("Master_Volume", "SE_Volume", "BGM_Volume", in dB) kept in the stored
// preferences like the sound and music switches, so a level set in one run is heard in the next.
// The menu's and the battle's sliders set them here; the app applies the stored ones to the mixer
// before the first scene loads, so every options screen reads them from the mixer as before.
#pragma once

#include <string_view>

namespace engine {
class AudioMixer;
}

namespace Veltro {

// Sets the mixer parameter and stores it (only the three volumes are stored).
void SetStoredVolume(engine::AudioMixer& mixer, std::string_view parameter, float dB);
// The stored volumes into the process mixer; a parameter never stored keeps the mixer's value.
void ApplyStoredVolumes();

}  // namespace Veltro
