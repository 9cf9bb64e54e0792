// Versus_PosMarker_Control_CS: the team-coloured marker of a networked tank on
// every machine, hidden for this machine's own tank. Its opacity follows the
// synchronised AI action, so clients fade patrolling AI tanks as the host does.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"

namespace engine {
class CanvasScaler;
class Image;
}  // namespace engine

namespace versus {

class Versus_ID_Control_CS;

class Versus_PosMarker_Control_CS : public engine::Component {
 public:
  engine::Color friendColor{0, 0, 1, 1};
  engine::Color enemyColor{1, 0, 0, 1};
  float upperOffset = 400;
  float sideOffset = 32;
  engine::Ref<engine::Transform> thisTransform;
  engine::Ref<engine::Image> thisImage;
  engine::Quaternion initialRot = engine::Quaternion::identity();
  engine::Quaternion leftRot = engine::Quaternion::Euler(0, 0, -90);
  engine::Quaternion rightRot = engine::Quaternion::Euler(0, 0, 90);
  engine::Ref<Versus_ID_Control_CS> idScript;
  engine::Ref<engine::Transform> targetTransform;
  engine::Ref<engine::CanvasScaler> canvasScaler;

  static void Reflect(engine::TypeBuilder<Versus_PosMarker_Control_CS>& t);

  void Awake() override;
  void LateUpdate() override;

  // From the tank's identity: the tank and its hull.
  void Take_Owner(Versus_ID_Control_CS& identity, engine::Transform* hull);
};

}  // namespace versus
