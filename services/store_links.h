// The rating request, the publisher's social pages and the button click, as
// the golf screen's buttons reach them. Nothing is opened from the game: the
// addresses are fixed here, written to the log and announced, so a screen can
// show the player where the page is (services/link_notice.h).
#pragma once

#include <string>

#include "platform/core/event.h"

namespace Veltro {

// (what, address): "the Twitter page", "https://twitter.com/veltrogames".
inline engine::Event<const std::string&, const std::string&> LinkRequested;

void RateApp();
void OpenTwitterPage();
void OpenFacebookPage();
void ButtonClickSound();

}  // namespace Veltro
