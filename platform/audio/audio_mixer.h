// AudioMixer: groups ("Master" with "SE" and "BGM" under it) whose volumes are exposed float
// parameters in decibels. The volume sliders write them; the audio system multiplies them in.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/named_assets.h"

namespace engine {

class AudioMixer {
 public:
  static constexpr const char* kAssetKey = "mixer";
  static constexpr float kMinDb = -80;  // silence
  static constexpr float kMaxDb = 20;
  std::string name;

  // A mixer with "Master", "SE" and "BGM" and their parameters "Master_Volume", "SE_Volume", "BGM_Volume".
  explicit AudioMixer(std::string n = "Main");
  // The process's mixer, registered as "Main"; audio sources name their groups in it.
  static const std::shared_ptr<AudioMixer>& Main();

  // parent "" makes a top group. Replaces a group of the same name.
  void AddGroup(const std::string& group, const std::string& parent);
  bool HasGroup(std::string_view group) const;
  // Exposes a group's volume under a parameter name.
  void ExposeVolume(const std::string& parameter, const std::string& group);

  // Clamped to −80 … 20 dB; false (and nothing changes) for an unknown parameter.
  bool SetFloat(std::string_view parameter, float dB);
  bool GetFloat(std::string_view parameter, float& dB) const;
  bool ClearFloat(std::string_view parameter) { return SetFloat(parameter, 0); }

  // A switch apart from the exposed volumes, for the game's sound and music switches: a
  // muted group and the groups under it play silent, their volumes kept. False for an unknown group.
  bool SetMuted(std::string_view group, bool muted);
  bool IsMuted(std::string_view group) const;

  // The gain of a group through its parents (1 at 0 dB, 0 when muted); an unknown group plays as "Master".
  float GroupGain(std::string_view group) const;

 private:
  struct Group {
    std::string parent;
    float dB = 0;
    bool muted = false;
  };
  std::map<std::string, Group, std::less<>> groups_;
  std::map<std::string, std::string, std::less<>> exposed_;  // parameter -> group
};

using AudioMixerLibrary = NamedAssets<AudioMixer>;

float DbToGain(float dB);

}  // namespace engine
