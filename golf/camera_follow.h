// CameraFollow: the golf camera on the main camera. It places the camera on
// the first piece, makes the screen width the width of every ground piece (again
// after a resize, for the pieces built from then on; a screen made narrower draws
// further out rather than losing the piece in play), and after each completed
// hole pans to the next piece and settles on its height.
#pragma once

#include "golf/ground_manager.h"
#include "platform/core/type_builder.h"
#include "platform/render/camera.h"

namespace golf {

class CameraFollow : public engine::Component {
 public:
  engine::Ref<GroundManager> groundManager;
  bool isMoving = false;  // panning or settling: no shots meanwhile

  static void Reflect(engine::TypeBuilder<CameraFollow>& t) {
    t.field("groundManager", &CameraFollow::groundManager)
        .field("isMoving", &CameraFollow::isMoving)
        .field("start", &CameraFollow::start)
        .field("height", &CameraFollow::height)
        .field("width", &CameraFollow::width);
  }

  // The follow component on the main camera, or null.
  static CameraFollow* OnMainCamera();

  void Awake() override;
  // Follows a resized screen: a new aspect gives a new width.
  void Update() override;
  // Pans so that the ball, already on the new tee, ends up where it stood on the first piece.
  void Move();

 private:
  engine::Routine CRMoving(float moveTime, float cal);

  engine::Ref<engine::Camera> cam;
  engine::Vector3 start;
  engine::Ref<engine::GameObject> player;
  void TakeScreenWidth();

  float height = 0, width = 0;
  float aspect_ = 0;    // the camera's aspect when width was taken
  float baseSize_ = 0;  // the camera's orthographic size as the scene set it
};

}  // namespace golf
