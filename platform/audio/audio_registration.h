// Registers the audio component types with the reflection registry; called from content.
#pragma once

namespace engine {

void RegisterAudioComponents();

}  // namespace engine
