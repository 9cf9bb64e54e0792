// The player's tank cameras: the orbit pivot and its zoom, obstacle avoidance,
// and the gun sight, on a small rig under a tank identity.
#include <cmath>

#include "battle/id_control_cs.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/math/mathf.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "tests/support/battle_fixture.h"
#include "vehicle/camera_registration.h"
#include "vehicle/camera_rotate_cs.h"
#include "vehicle/camera_zoom_cs.h"
#include "vehicle/gun_camera_control_cs.h"

namespace {

using vehicle::Camera_Rotate_CS;
using vehicle::Camera_Zoom_CS;
using vehicle::GunCamera_Control_CS;

class CameraRig : public battletest::BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    vehicle::RegisterCameraComponents();
  }

  // Tank at (0, 0, 0) facing yaw; pivot 2 up; orbit camera 10 out on the pivot's X axis.
  void Build(bool isPlayer, float yaw = 0) {
    root = engine::GameObject::Create("Tank");
    root->SetActive(false);
    root->transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    root->AddComponent<battle::ID_Control_CS>()->isPlayer = isPlayer;
    engine::GameObject* p = engine::GameObject::Create("Camera_Pivot", &root->transform());
    p->transform().SetLocalPosition({0, 2, 0});
    pivot = p->AddComponent<Camera_Rotate_CS>();
    engine::GameObject* c = engine::GameObject::Create("Orbit_Camera", &p->transform());
    c->transform().SetLocalPosition({10, 0, 0});
    orbitCamera = c->AddComponent<engine::Camera>();
    c->AddComponent<engine::AudioListener>();
    zoom = c->AddComponent<Camera_Zoom_CS>();
    engine::GameObject* g = engine::GameObject::Create("Gun_Camera", &root->transform());
    gunCamera = g->AddComponent<engine::Camera>();
    gun = g->AddComponent<GunCamera_Control_CS>();
    gun->mainCamera = orbitCamera;
    root->SetActive(true);
    Frames(1);  // the identity's first frame hands itself to the cameras
  }

  void BeginDrag(const char* button, engine::Vector2 at) {
    touch = at;
    engine::CurrentInput().TouchBegin(0, at);
    Hold(button);
    Frames(1);
  }
  void DragBy(engine::Vector2 by, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      touch = touch + by;
      engine::CurrentInput().TouchMove(0, touch);
      Frames(1);
    }
  }
  void EndDrag(const char* button) {
    Release(button);
    engine::CurrentInput().TouchEnd(0);
    Frames(1);
  }
  engine::GameObject* Wall(float x) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform().SetPosition({x, 2, 0});
    wall->AddComponent<engine::BoxCollider>()->size = {1, 10, 10};
    return wall;
  }

  engine::GameObject* root = nullptr;
  Camera_Rotate_CS* pivot = nullptr;
  Camera_Zoom_CS* zoom = nullptr;
  GunCamera_Control_CS* gun = nullptr;
  engine::Camera* orbitCamera = nullptr;
  engine::Camera* gunCamera = nullptr;
  engine::Vector2 touch;
};

TEST_F(CameraRig, PlayerTankSetsUpTheOrbitView) {
  Build(true, 30);
  EXPECT_FLOAT_EQ(pivot->angY, 30);
  EXPECT_EQ(engine::Camera::main(), orbitCamera);
  EXPECT_FALSE(gunCamera->enabled());
  EXPECT_TRUE(orbitCamera->gameObject().CompareTag("MainCamera"));
  EXPECT_NEAR(orbitCamera->transform().localEulerAngles().x, 5, 1e-3);
  EXPECT_FLOAT_EQ(zoom->posX, 10);
}

TEST_F(CameraRig, AiTankLosesItsCameras) {
  Build(false);
  Frames(1);
  EXPECT_EQ(root->transform().childCount(), 0);
}

TEST_F(CameraRig, DragTurnsTheViewAtOnceAndReleaseLeavesIt) {
  Build(true);
  BeginDrag("Camera_Press", {100, 100});
  DragBy({100, 0});
  EXPECT_FLOAT_EQ(pivot->angY, 60);
  EXPECT_NEAR(pivot->transform().eulerAngles().y, 60, 1e-3);
  EndDrag("Camera_Press");
  root->transform().SetRotation(engine::Quaternion::Euler(0, 45, 0));  // the tank turns under the pivot
  Frames(5);
  EXPECT_NEAR(pivot->transform().eulerAngles().y, 60, 1e-3);
}

TEST_F(CameraRig, ZoomStopsAtItsLimits) {
  struct Case {
    float dy;
    float limit;
  } cases[] = {{50, Camera_Zoom_CS::kMaxDistance}, {-50, Camera_Zoom_CS::kMinDistance}};
  Build(true);
  for (const Case& c : cases) {
    BeginDrag("Zoom_Press", {400, 400});
    DragBy({0, c.dy}, 10);
    EndDrag("Zoom_Press");
    EXPECT_FLOAT_EQ(zoom->targetPosX, c.limit);
    Seconds(1);
    EXPECT_FLOAT_EQ(zoom->transform().localPosition().x, c.limit);
  }
}

TEST_F(CameraRig, ABriefObstacleDoesNotPullTheCameraIn) {
  Build(true);
  engine::GameObject* wall = Wall(6);
  Seconds(0.2);
  engine::Destroy(wall);
  Seconds(1);
  EXPECT_FALSE(zoom->isAutoZooming);
  EXPECT_FLOAT_EQ(zoom->posX, 10);
}

TEST_F(CameraRig, ALastingObstaclePullsTheCameraInFrontOfItThenLetsItBack) {
  Build(true);
  engine::GameObject* wall = Wall(6);  // its near face 5.5 from the pivot
  Seconds(0.3);
  EXPECT_TRUE(zoom->isAutoZooming);
  EXPECT_NEAR(zoom->targetPosX, 4.5f, 1e-3);
  Seconds(0.5);
  EXPECT_NEAR(zoom->posX, 4.5f, 1e-3);
  engine::Destroy(wall);
  Seconds(0.1);
  EXPECT_FALSE(zoom->isAutoZooming);
  EXPECT_FLOAT_EQ(zoom->targetPosX, 10);
  EXPECT_LT(zoom->posX, 10);  // 40 units per second, not a jump
  EXPECT_GT(zoom->posX, 4.5f + 2);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(zoom->posX, 10);
}

// A wall lower than the pivot, between the tank and the camera: the pivot's ray passes over it,
// yet the view would be half wall. The camera comes in front of it within a few frames, keeps
// the distance the player chose for when the wall is gone, and goes back out smoothly. Only
// drawn static geometry counts: an invisible wall, a tank passing by or the own tank's parts
// leave the camera where it is.
TEST_F(CameraRig, TheCameraKeepsInFrontOfStaticGeometryBetweenItAndTheTank) {
  enum class Obstacle { StaticWall, InvisibleWall, MovingBody, OwnPart };
  const struct {
    Obstacle obstacle;
    bool pulledIn;
  } cases[] = {{Obstacle::StaticWall, true},
               {Obstacle::InvisibleWall, false},
               {Obstacle::MovingBody, false},
               {Obstacle::OwnPart, false}};
  for (const auto& c : cases) {
    Build(true);
    engine::GameObject* wall = engine::GameObject::Create("Low_Wall", c.obstacle == Obstacle::OwnPart ? &root->transform() : nullptr);
    wall->transform().SetPosition({6, 0.75f, 0});  // its near face 5.5 out, its top under the pivot ray
    wall->AddComponent<engine::BoxCollider>()->size = {1, 1.5f, 10};
    if (c.obstacle != Obstacle::InvisibleWall) wall->AddComponent<engine::MeshRenderer>();
    if (c.obstacle == Obstacle::MovingBody) wall->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Seconds(0.5);
    // Over where the cast's sphere, from the tank (2 below the pivot) to the camera, meets the wall.
    const float clear = 5.5f - Camera_Zoom_CS::Clearance_Radius(*orbitCamera);
    const engine::Vector3 expected(c.pulledIn ? clear : 10, 0, 0);
    EXPECT_LT(engine::Vector3::Distance(orbitCamera->transform().localPosition(), expected), 0.02f) << int(c.obstacle);
    EXPECT_FALSE(zoom->isAutoZooming) << int(c.obstacle);
    EXPECT_FLOAT_EQ(zoom->posX, 10) << int(c.obstacle);
    engine::Destroy(wall);
    Frames(1);
    if (c.pulledIn) {
      EXPECT_GT(orbitCamera->transform().localPosition().x, clear);  // on its way out, not a jump
      EXPECT_LT(orbitCamera->transform().localPosition().x, 10);
    }
    Seconds(0.5);
    EXPECT_EQ(orbitCamera->transform().localPosition(), engine::Vector3(10, 0, 0)) << int(c.obstacle);
    engine::Destroy(root);
    Frames(1);
  }
}

TEST_F(CameraRig, LookingAtAPointStraightAheadIsAQuarterTurn) {
  Build(true);
  pivot->Look_At_Target({0, 2, 10});  // on the pivot's local Z axis
  EXPECT_FLOAT_EQ(pivot->targetAngY, -90);
  Frames(10);  // 720 degrees per second
  EXPECT_NEAR(engine::Mathf::DeltaAngle(pivot->transform().eulerAngles().y, -90), 0, 1e-3);
  pivot->Look_At_Target(pivot->transform().position());  // no direction at all: ignored
  EXPECT_FLOAT_EQ(pivot->targetAngY, -90);
}

TEST_F(CameraRig, GunSightReplacesTheOrbitViewAndZoomsByFixedSteps) {
  engine::GameObject* reticle = engine::GameObject::Create("Reticle");
  reticle->AddComponent<engine::Image>();  // shown in the scene file; set-up hides it
  Build(true);
  EXPECT_FALSE(reticle->GetComponent<engine::Image>()->enabled());
  gun->GunCam_On();
  EXPECT_EQ(engine::Camera::main(), gunCamera);
  EXPECT_TRUE(reticle->GetComponent<engine::Image>()->enabled());
  gunCamera->fieldOfView = 40;
  BeginDrag("Zoom_Press", {400, 400});
  DragBy({0, 3}, 10);
  EXPECT_NEAR(gunCamera->fieldOfView, 40 * std::pow(0.9f, 10), 1e-3);
  EXPECT_FLOAT_EQ(zoom->targetPosX, 10);  // the orbit zoom sleeps meanwhile
  DragBy({0, 3}, 20);
  EXPECT_FLOAT_EQ(gunCamera->fieldOfView, GunCamera_Control_CS::kMinFieldOfView);
  DragBy({0, -3}, 1);
  EXPECT_FLOAT_EQ(gunCamera->fieldOfView, GunCamera_Control_CS::kMinFieldOfView * 1.1f);
  EndDrag("Zoom_Press");
  gun->GunCam_Off();
  EXPECT_EQ(engine::Camera::main(), orbitCamera);
  EXPECT_FALSE(reticle->GetComponent<engine::Image>()->enabled());
}

TEST_F(CameraRig, GunSightWithoutReticleWarnsAndStillWorks) {
  Build(true);
  EXPECT_TRUE(engine::Log::Contains("Reticle (Image for Reticle) cannot be found in the scene."));
  gun->GunCam_On();
  EXPECT_EQ(engine::Camera::main(), gunCamera);
}

TEST_F(CameraRig, GunCameraWithoutOrbitCameraRemovesItself) {
  engine::GameObject* g = engine::GameObject::Create("Lonely_Gun_Camera");
  g->AddComponent<engine::Camera>();
  g->AddComponent<GunCamera_Control_CS>();
  Frames(1);
  EXPECT_TRUE(engine::Log::Contains("'Main Camera is not assigned in the Gun_Camera."));
  EXPECT_EQ(g->GetComponent<GunCamera_Control_CS>(), nullptr);
}

TEST_F(CameraRig, PauseStopsTheOrbitCameras) {
  Build(true);
  root->BroadcastMessage("Pause", true);
  EXPECT_FALSE(pivot->enabled());
  EXPECT_FALSE(zoom->enabled());
  root->BroadcastMessage("Pause", false);
  EXPECT_TRUE(pivot->enabled());
  EXPECT_TRUE(zoom->enabled());
}

}  // namespace
