/*
 * Keeps a screen marker on one tank, coloured by team and turned towards the side where the tank
 * lies. The marker gets its owner through Take_Owner, or searches for it in Start. Each LateUpdate
 * then checks that the target still exists, sets the colour and computes the place from the camera
 * projection. PlaceMarker holds the pure geometry, while Tint_Marker and Move_Marker take what
 * they need as arguments, so they work without this class.
 */
#include "battle/pos_marker_control_cs.h"

#include <algorithm>

#include "battle/ai_control_cs.h"
#include "battle/id_control_cs.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"

namespace battle {

MarkerPlacement PlaceMarker(engine::Vector3 p, float distance, engine::Vector2 screen, engine::Vector2 reference,
                            float upperOffset, float sideOffset) {
  using Turn = MarkerPlacement::Turn;
  const float w = screen.x, h = screen.y;
  // Offsets are given in reference pixels and scaled to the real screen: 32 on a 1920 reference
  // becomes 16 on a 960 wide screen.
  const float side = sideOffset * w / reference.x;
  // Farther tanks are marked higher on the edge: 20 % of the height up to 90 % at 256 units.
  const float edgeHeight = (0.2f + 0.7f * std::min(distance / 256.0f, 1.0f)) * h;
  // A positive depth means in front of the camera. The height p.y is not used, so a tank above or
  // below the view still gets the upright marker.
  if (p.z > 0) {
    if (p.x < 0) return {{side, edgeHeight, 100}, Turn::Left};
    if (p.x > w) return {{w - side, edgeHeight, 100}, Turn::Right};
    // The height is fixed below the top edge: on a 540 high screen with a 1080 reference, an
    // offset of 400 puts it at 540 - 200 = 340.
    return {{p.x, h - upperOffset * h / reference.y, 100}, Turn::Straight};
  }
  // Behind the camera the projection is mirrored: the left half belongs to a tank on the right.
  if (p.x <= w / 2) return {{w - side, edgeHeight, -100}, Turn::Right};
  return {{side, edgeHeight, -100}, Turn::Left};
}

void PosMarker_Control_CS::Reflect(engine::TypeBuilder<PosMarker_Control_CS>& t) { Reflect_Fields(t); }

void PosMarker_Control_CS::Awake() {
  // Set_Position dereferences this without a check, so Awake has to run before the first
  // LateUpdate.
  thisTransform = &transform();
  thisImage = GetComponent<engine::Image>();
}

void PosMarker_Control_CS::Start() {
  // An owner handed over before Start makes the scene search unnecessary.
  if (!idScript) Find_Owner();
}

void PosMarker_Control_CS::Take_Owner(ID_Control_CS& identity) {
  idScript = &identity;
  // The controller's record already holds the brain; a tank no controller registered is searched.
  if (const auto& prop = identity.storedTankProp) {
    targetTransform = prop->bodyTransform;
    aiScript = prop->aiScript;
  } else {
    aiScript = identity.gameObject().GetComponentInChildren<AI_Control_CS>();
  }
  // Searched upwards, so the marker must already sit under its canvas when the owner is taken.
  canvasScaler = GetComponentInParent<engine::CanvasScaler>();
}

void PosMarker_Control_CS::Find_Owner() {
  for (ID_Control_CS* identity : engine::FindObjectsOfType<ID_Control_CS>())
    if (identity->markerObject.get() == &gameObject()) return Take_Owner(*identity);
}

void PosMarker_Control_CS::LateUpdate() {
  // Each handle is read once: every marker runs this every frame.
  engine::Transform* target = targetTransform.get();
  // A marker without a target has nothing to follow and removes its whole object.
  if (!target) {
    engine::Destroy(&gameObject());
    return;
  }
  engine::Image* image = thisImage.get();
  if (!image) return;
  const ID_Control_CS* identity = idScript.get();
  if (identity && identity->isPlayer) {
    // Hidden rather than destroyed, so the marker returns if the tank stops being the player's.
    image->SetEnabled(false);
    return;
  }
  image->SetEnabled(true);
  Set_Color(*image, identity);
  Set_Position(*target);
}

void PosMarker_Control_CS::Set_Color(engine::Image& image, const ID_Control_CS* identity) {
  // Faint while an AI patrols its waypoints, solid once it chases.
  const AI_Control_CS* brain = aiScript.get();
  const float alpha = brain && brain->actionType == 0 ? 0.3f : 1.0f;
  // Without an identity, -1 matches neither team and the image keeps its colour.
  Tint_Marker(image, identity ? identity->relationship : -1, alpha, friendColor, enemyColor);
}

void PosMarker_Control_CS::Set_Position(const engine::Transform& target) {
  // The camera first: without one there is nothing to read for the marker.
  if (const engine::Camera* camera = engine::Camera::main())
    Move_Marker(*camera, *thisTransform, target.position(), canvasScaler.get(), upperOffset, sideOffset, initialRot,
                leftRot, rightRot);
}

engine::GameObject* Create_Pos_Marker(const engine::TemplateRef& markerPrefab, const std::string& canvasName) {
  engine::GameObject* canvas = engine::GameObject::Find(canvasName);
  if (!canvas) {
    engine::Log::Warning("Canvas for Position Marker cannot be found.");
    return nullptr;
  }
  engine::GameObject* marker = engine::Instantiate(markerPrefab, {}, engine::Quaternion::identity(), &canvas->transform());
  // Set after parenting, so the marker's local scale is 1 whatever the prefab carries.
  if (marker) marker->transform().SetLocalScale(engine::Vector3::one());
  return marker;
}

void Tint_Marker(engine::Image& image, int relationship, float alpha, engine::Color& friendColor,
                 engine::Color& enemyColor) {
  if (relationship == 1) {
    enemyColor.a = alpha;
    image.color = enemyColor;
  } else if (relationship == 0) {
    friendColor.a = alpha;
    image.color = friendColor;
  }
}

void Move_Marker(const engine::Camera& camera, engine::Transform& marker, const engine::Vector3& body,
                 const engine::CanvasScaler* scaler, float upperOffset, float sideOffset,
                 const engine::Quaternion& straightRot, const engine::Quaternion& leftRot,
                 const engine::Quaternion& rightRot) {
  const engine::Vector2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
  // Without a scaler the reference equals the screen, so the offsets count as real pixels.
  const engine::Vector2 reference = scaler ? scaler->referenceResolution : screen;
  const MarkerPlacement place =
      PlaceMarker(camera.WorldToScreenPoint(body), engine::Vector3::Distance(camera.transform().position(), body),
                  screen, reference, upperOffset, sideOffset);
  // Position and rotation come from the same placement, so the marker's turn agrees with the edge
  // it sits on.
  marker.SetPosition(place.position);
  switch (place.turn) {
    case MarkerPlacement::Turn::Straight: marker.SetRotation(straightRot); break;
    case MarkerPlacement::Turn::Left: marker.SetRotation(leftRot); break;
    case MarkerPlacement::Turn::Right: marker.SetRotation(rightRot); break;
  }
}

}  // namespace battle
