/*
 * Keeps volume groups in a tree by name and works out the gain a sound in a group gets. Exposed
 * parameters map to groups, so SetFloat and GetFloat go through two lookups, and GroupGain
 * multiplies the gains from a group up to its root.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At or below kMinDb the result is exactly 0, not merely quiet; above it, -20 dB gives 0.1.
float DbToGain(float dB) { return dB <= AudioMixer::kMinDb ? 0.f : std::pow(10.f, dB / 20.f); }

AudioMixer::AudioMixer(std::string n) : name(std::move(n)) {
  AddGroup("Master", "");
  AddGroup("SE", "Master");
  AddGroup("BGM", "Master");
  ExposeVolume("Master_Volume", "Master");
  ExposeVolume("SE_Volume", "SE");
  ExposeVolume("BGM_Volume", "BGM");
}

// Built and registered on the first call, then shared.
const std::shared_ptr<AudioMixer>& AudioMixer::Main() {
  static const std::shared_ptr<AudioMixer> main = [] {
    auto m = std::make_shared<AudioMixer>("Main");
    AudioMixerLibrary::Register(m);
    return m;
  }();
  return main;
}

// Adding an existing name replaces the group, resetting it to 0 dB and unmuted.
void AudioMixer::AddGroup(const std::string& group, const std::string& parent) { groups_[group] = {parent, 0, false}; }
bool AudioMixer::HasGroup(std::string_view group) const { return groups_.contains(group); }
void AudioMixer::ExposeVolume(const std::string& parameter, const std::string& group) { exposed_[parameter] = group; }

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
  auto p = exposed_.find(parameter);
  if (p == exposed_.end()) return false;
  auto g = groups_.find(p->second);
  if (g == groups_.end()) return false;
  // NaN is caught first because clamp would let it through.
  g->second.dB = std::isnan(dB) ? 0.f : std::clamp(dB, kMinDb, kMaxDb);
  return true;
}

// Leaves dB untouched when it returns false.
bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
  auto p = exposed_.find(parameter);
  if (p == exposed_.end()) return false;
  auto g = groups_.find(p->second);
  if (g == groups_.end()) return false;
  dB = g->second.dB;
  return true;
}

bool AudioMixer::SetMuted(std::string_view group, bool muted) {
  auto g = groups_.find(group);
  if (g == groups_.end()) return false;
  // Kept apart from dB, so unmuting restores the earlier level.
  g->second.muted = muted;
  return true;
}

bool AudioMixer::IsMuted(std::string_view group) const {
  auto g = groups_.find(group);
  return g != groups_.end() && g->second.muted;
}

float AudioMixer::GroupGain(std::string_view group) const {
  auto g = groups_.find(group);
  // An unknown group plays at Master's gain.
  if (g == groups_.end()) g = groups_.find(std::string_view("Master"));
  float gain = 1;
  // Bounded walk: a parent loop made in code cannot hang the game.
  for (std::size_t hops = 0; g != groups_.end() && hops <= groups_.size(); ++hops) {
    gain *= g->second.muted ? 0.f : DbToGain(g->second.dB);
    if (g->second.parent.empty()) break;
    g = groups_.find(g->second.parent);
  }
  return gain;
}

}  // namespace engine
