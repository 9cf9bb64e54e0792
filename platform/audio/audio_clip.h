// AudioClip: a shared sound asset of float samples (interleaved when stereo), made by the synth
// helpers at start-up and named in scene files as { "clip": NAME }.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/named_assets.h"

namespace engine {

class AudioClip {
 public:
  static constexpr const char* kAssetKey = "clip";
  std::string name;
  int frequency = 44100;  // samples per second per channel
  int channels = 1;
  std::vector<float> samples;

  AudioClip() = default;
  AudioClip(std::string n, std::vector<float> s, int freq = 44100, int ch = 1)
      : name(std::move(n)), frequency(freq), channels(ch), samples(std::move(s)) {}

  int samplesPerChannel() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  // Seconds; 0 for a clip with no usable rate.
  float length() const { return frequency > 0 ? float(samplesPerChannel()) / float(frequency) : 0.f; }
};

using AudioClipLibrary = NamedAssets<AudioClip>;

}  // namespace engine
