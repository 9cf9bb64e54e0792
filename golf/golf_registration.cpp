/*
 * Makes the golf component types known to the engine, each under a string equal to its class name.
 * GroundPiece is left out because it is abstract; its two concrete pieces are registered instead.
 * Before that, the "Player" layer gets number 8 unless a layer of that name exists already.
 * GroundPiece::TestHole looks the layer up by name and shifts 1 by its number, so layer 8 gives
 * mask 256, while an unknown name would give mask 0.
 */
#include "golf/golf_registration.h"

#include "golf/background_generator.h"
#include "golf/ball_look.h"
#include "golf/background_scroller_controller.h"
#include "golf/camera_controller.h"
#include "golf/camera_follow.h"
#include "golf/game_manager.h"
#include "golf/golf_back_key.h"
#include "golf/ground_manager.h"
#include "golf/plane_gen.h"
#include "golf/plane_gen3.h"
#include "golf/player_controller.h"
#include "golf/shot_hint.h"
#include "golf/ui_manager.h"
#include "golf/wind_arrow.h"
#include "platform/core/layers.h"

namespace golf {

void RegisterComponents() {
  // The ball's layer, which the hole line casts against.
  if (engine::LayerMask::NameToLayer("Player") < 0) engine::LayerMask::SetLayerName(8, "Player");
  engine::RegisterComponent<GameManager>("GameManager");
  engine::RegisterComponent<PlayerController>("PlayerController");
  engine::RegisterComponent<PlaneGen1>("PlaneGen1");
  engine::RegisterComponent<PlaneGen2>("PlaneGen2");
  engine::RegisterComponent<PlaneGen3>("PlaneGen3");
  engine::RegisterComponent<GroundManager>("GroundManager");
  engine::RegisterComponent<CameraFollow>("CameraFollow");
  engine::RegisterComponent<BackgroundGenerator>("BackgroundGenerator");
  engine::RegisterComponent<BackGroundScrollerController>("BackGroundScrollerController");
  engine::RegisterComponent<WindArrow>("WindArrow");
  engine::RegisterComponent<CameraController>("CameraController");
  engine::RegisterComponent<UIManager>("UIManager");
  engine::RegisterComponent<BallLook>("BallLook");
  engine::RegisterComponent<GolfBackKey>("GolfBackKey");
  engine::RegisterComponent<ShotHint>("ShotHint");
}

}  // namespace golf
