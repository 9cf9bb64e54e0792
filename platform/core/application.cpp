/*
 * Turns a platform name into its enum value; matching is case-sensitive, and a failure leaves out
 * unchanged.
 */
#include "platform/core/application.h"

namespace engine {

bool Application::ParsePlatform(std::string_view text, RuntimePlatform& out) {
  if (text == "desktop") out = RuntimePlatform::Desktop;
  else if (text == "android") out = RuntimePlatform::Android;
  else if (text == "ios") out = RuntimePlatform::IPhone;
  else return false;
  return true;
}

}  // namespace engine
