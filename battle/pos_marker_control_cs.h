// PosMarker_Control_CS: the small coloured marker of a tank that is not the
// player's — above the tank on screen, at a side edge when it is off screen or
// behind the camera. Lives under the images canvas; made by the tank's identity.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {
class CanvasScaler;
class Image;
}  // namespace engine

namespace battle {

class AI_Control_CS;
class ID_Control_CS;

// Where a marker goes, in screen pixels: its position (z ±100 in front of or behind
// the canvas) and which of the three rotations it takes.
struct MarkerPlacement {
  enum class Turn { Straight, Left, Right };
  engine::Vector3 position;
  Turn turn = Turn::Straight;
};

// screenPoint: the body projected to the screen (z = depth); distance: camera to body.
MarkerPlacement PlaceMarker(engine::Vector3 screenPoint, float distance, engine::Vector2 screen,
                            engine::Vector2 referenceResolution, float upperOffset, float sideOffset);

class PosMarker_Control_CS : public engine::Component {
 public:
  engine::Color friendColor{0, 0, 1, 1};
  engine::Color enemyColor{1, 0, 0, 1};
  float upperOffset = 400;  // reference pixels below the top edge
  float sideOffset = 32;    // reference pixels from a side edge
  engine::Ref<engine::Transform> thisTransform;
  engine::Ref<engine::Image> thisImage;
  engine::Quaternion initialRot = engine::Quaternion::identity();
  engine::Quaternion leftRot = engine::Quaternion::Euler(0, 0, -90);
  engine::Quaternion rightRot = engine::Quaternion::Euler(0, 0, 90);
  engine::Ref<ID_Control_CS> idScript;
  engine::Ref<engine::Transform> targetTransform;
  engine::Ref<AI_Control_CS> aiScript;
  engine::Ref<engine::CanvasScaler> canvasScaler;

  static void Reflect(engine::TypeBuilder<PosMarker_Control_CS>& t);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  // For a marker the identity made without handing itself over.
  void Find_Owner();
  void Set_Color();
  void Set_Position();
};

}  // namespace battle
