/*
 * Listens for link requests while enabled and turns each into a line of text that Update hides
 * once its time is up. A new request replaces the line and restarts the time.
 */
#include "services/link_notice.h"

#include <cctype>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "services/store_links.h"

namespace Veltro {

void LinkNotice::OnEnable() {
  const engine::Ref<LinkNotice> self = this;
  token_ = LinkRequested.Add([self](const std::string& what, const std::string& url) {
    if (self) self->Show(what, url);
  });
}

void LinkNotice::OnDisable() { LinkRequested.Remove(token_); }

void LinkNotice::Show(const std::string& what, const std::string& url) {
  if (!text) return;
  std::string line = what;
  // The cast keeps toupper defined for bytes above 127, which a signed char would pass as negative
  // numbers.
  if (!line.empty()) line[0] = char(std::toupper(static_cast<unsigned char>(line[0])));
  text->text = line + " is at " + url;
  text->gameObject().SetActive(true);
  // Real time: the notice also goes on a paused or slowed screen.
  until_ = engine::Time::unscaledTimeAsDouble() + seconds;
}

void LinkNotice::Update() {
  if (text && text->gameObject().activeSelf() && engine::Time::unscaledTimeAsDouble() >= until_)
    text->gameObject().SetActive(false);
}

}  // namespace Veltro
