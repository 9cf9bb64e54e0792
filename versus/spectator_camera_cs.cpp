#include "versus/spectator_camera_cs.h"

#include <algorithm>

#include "platform/core/log.h"

namespace versus {

void Spectator_Camera_CS::Awake() {
  camera_ = GetComponent<engine::Camera>();
  if (!camera_) {
    engine::Log::Warning("Spectator_Camera_CS on '" + gameObject().name() + "' has no camera; it shows nothing.");
    SetEnabled(false);
    return;
  }
  // Off until the first frame has shown whether this machine has a tank camera.
  camera_->SetEnabled(false);
}

void Spectator_Camera_CS::LateUpdate() {
  if (!camera_) return;
  const auto& shown = engine::Camera::allCameras();
  const bool other = std::any_of(shown.begin(), shown.end(), [&](const engine::Camera* c) { return c != camera_; });
  if (camera_->enabled() == other) camera_->SetEnabled(!other);
}

}  // namespace versus
