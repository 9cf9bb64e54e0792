/*
 * Runs a two-state cycle in Update: while shown_ is false it waits for the request to fall due
 * with no popup open, then opens the panel. The answer methods tell the request and end in Close,
 * which starts the cycle again.
 */
#include "services/rating_popup.h"

#include "platform/core/game_object.h"
#include "platform/ui/popup_stack.h"
#include "services/rating_request.h"

namespace Veltro {

void RatingPopup::Update() {
  RatingRequest* request = RatingRequest::Instance();
  if (!panel || !request) return;
  if (shown_ && engine::Popups().AcceptPressed(*panel)) return Rate();
  // Closed without an answer (the back key): asked again later, not at once.
  if (shown_ && !panel->activeSelf()) {
    shown_ = false;
    request->Later();
  }
  if (shown_ || !engine::Popups().empty() || !request->ShouldAsk()) return;
  panel->SetActive(true);
  shown_ = true;
}

void RatingPopup::Close() {
  // Cleared together with the panel, or Update would take an answered popup for one closed by the
  // back key and call Later as well.
  shown_ = false;
  if (panel) panel->SetActive(false);
}

void RatingPopup::Rate() {
  if (RatingRequest* request = RatingRequest::Instance()) request->Rate();
  Close();
}

void RatingPopup::Later() {
  if (RatingRequest* request = RatingRequest::Instance()) request->Later();
  Close();
}

void RatingPopup::Never() {
  if (RatingRequest* request = RatingRequest::Instance()) request->Never();
  Close();
}

}  // namespace Veltro
