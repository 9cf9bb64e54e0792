// The rating request, the publisher's social pages and the button click, as
// the golf screen's buttons reach them. Nothing is opened from the game: the
// addresses are fixed here and only written to the log.
#pragma once

namespace Veltro {

void RateApp();
void OpenTwitterPage();
void OpenFacebookPage();
void ButtonClickSound();

}  // namespace Veltro
