/*
 * Passes fixed page addresses to the log and to LinkRequested listeners, and plays the button
 * sound through the sound manager.
 */
#include "services/store_links.h"

#include <string>

#include "platform/core/log.h"
#include "services/sound_manager.h"

namespace Veltro {

namespace {
void WouldOpen(const std::string& what, const std::string& url) {
  engine::Log::Info("Would open " + what + ": " + url);
  LinkRequested.Raise(what, url);
}
}  // namespace

void RateApp() { WouldOpen("the rating page", "https://play.google.com/store/apps/details?id=com.veltro.game"); }
void OpenTwitterPage() { WouldOpen("the Twitter page", "https://twitter.com/veltrogames"); }
void OpenFacebookPage() { WouldOpen("the Facebook page", "https://www.facebook.com/veltrogames"); }

void ButtonClickSound() {
  // Without a sound manager instance the click is silent, so screens can call this
  // unconditionally.
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->button);
}

}  // namespace Veltro
