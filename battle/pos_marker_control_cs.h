// PosMarker_Control_CS: the small coloured marker of a tank that is not the
// player's — above the tank on screen, at a side edge when it is off screen or
// behind the camera. Lives under the images canvas; made by the tank's identity.
#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/core/template.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {
class Camera;
class CanvasScaler;
class Image;
class Transform;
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

// A new marker of markerPrefab under the scene canvas named canvasName, at
// scale 1; null, with the warning "Canvas for Position Marker cannot be
// found.", when there is no such canvas.
engine::GameObject* Create_Pos_Marker(const engine::TemplateRef& markerPrefab, const std::string& canvasName);

// Sets a marker's colour for its tank's team (0 friend, 1 enemy, any other left
// as it was) with the given opacity, which the team colour keeps.
void Tint_Marker(engine::Image& image, int relationship, float alpha, engine::Color& friendColor,
                 engine::Color& enemyColor);

// Puts a marker where PlaceMarker says for a body seen by the main camera, with
// the matching one of the three rotations. Without a main camera the callers
// leave the marker where it is.
void Move_Marker(const engine::Camera& camera, engine::Transform& marker, const engine::Vector3& body,
                 const engine::CanvasScaler* scaler, float upperOffset, float sideOffset,
                 const engine::Quaternion& straightRot, const engine::Quaternion& leftRot,
                 const engine::Quaternion& rightRot);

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

  // The fields in their order, for this class and its networked twin, which
  // has its own identity type and no brain reference.
  template <class C>
  static void Reflect_Fields(engine::TypeBuilder<C>& t) {
    t.field("friendColor", &C::friendColor)
        .field("enemyColor", &C::enemyColor)
        .field("upperOffset", &C::upperOffset)
        .field("sideOffset", &C::sideOffset)
        .field("thisTransform", &C::thisTransform)
        .field("thisImage", &C::thisImage)
        .field("initialRot", &C::initialRot)
        .field("leftRot", &C::leftRot)
        .field("rightRot", &C::rightRot)
        .field("idScript", &C::idScript)
        .field("targetTransform", &C::targetTransform);
    if constexpr (requires { &C::aiScript; }) t.field("aiScript", &C::aiScript);
    t.field("canvasScaler", &C::canvasScaler);
  }
  static void Reflect(engine::TypeBuilder<PosMarker_Control_CS>& t);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // The tank this marker follows; its identity hands itself over as it makes the marker.
  void Take_Owner(ID_Control_CS& identity);

 private:
  // For a marker the identity made without handing itself over.
  void Find_Owner();
  void Set_Color(engine::Image& image, const ID_Control_CS* identity);
  void Set_Position(const engine::Transform& target);
};

}  // namespace battle
