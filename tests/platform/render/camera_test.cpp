/*
 * Checks that a camera's conversions between world, screen and viewport space undo each other and
 * agree with its matrices, and that Camera::main() follows which camera is live. Cameras are built
 * through one helper on the fixture's 1280x720 screen, which the pixel figures in the tests depend
 * on. Expected points are compared with a small tolerance, since they pass through float matrices.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "render_fixture.h"

namespace {

using engine::Camera;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public rendertest::RenderTest {
 protected:
  Camera* MakeCamera(bool ortho, Vector3 at, Vector3 euler) {
    auto* o = engine::GameObject::Create("Cam");
    o->SetTag("MainCamera");
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles(euler);
    auto* c = o->AddComponent<Camera>();
    c->orthographic = ortho;
    return c;
  }
};

// Remembers the main camera its own set-up saw.
class SeesMainCamera : public engine::Component {
 public:
  Camera* seen = nullptr;
  void Awake() override { seen = Camera::main(); }
};

TEST_F(CameraTest, MainIsSeenBeforeItsOwnSetUpAndFollowsEnabling) {
  auto* root = engine::GameObject::Create("Root");
  // With the root inactive, the watcher's Awake waits. Otherwise it would run inside AddComponent,
  // before the camera exists, and record no camera.
  root->SetActive(false);
  auto* watcher = engine::GameObject::Create("Watcher", &root->transform())->AddComponent<SeesMainCamera>();
  Camera* camera = MakeCamera(false, {}, {});
  camera->transform().SetParent(&root->transform());
  root->SetActive(true);  // the watcher is set up first, in tree order
  EXPECT_EQ(watcher->seen, camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  camera->SetEnabled(true);
  EXPECT_EQ(Camera::main(), camera);
}

TEST_F(CameraTest, RoundTripsWorldScreenAndViewport) {
  struct Case {
    bool ortho;
    Vector3 at, euler, world;
  };
  for (const Case& k : {Case{false, {0, 0, -10}, {0, 0, 0}, {1, 2, 3}}, Case{false, {5, 3, 0}, {20, 40, 0}, {8, 1, 9}},
                        Case{true, {0, 0, -10}, {0, 0, 0}, {-3, 4, 2}}, Case{true, {2, 0, 0}, {0, 90, 0}, {9, 1, 1}}}) {
    Camera* c = MakeCamera(k.ortho, k.at, k.euler);
    // The screen point keeps the depth in z, and the way back needs it to pick one point on the
    // ray. In the first case the depth is 3 - (-10) = 13.
    const Vector3 screen = c->WorldToScreenPoint(k.world);
    ExpectNear(c->ScreenToWorldPoint(screen), k.world);
    ExpectNear(c->ViewportToWorldPoint(c->WorldToViewportPoint(k.world)), k.world);
    ExpectNear(c->ScreenToViewportPoint(screen), c->WorldToViewportPoint(k.world));
    // Removes this case's camera so that the next one is again the only object tagged as the main
    // camera.
    engine::DestroyImmediate(&c->gameObject());
  }
}

TEST_F(CameraTest, CentreRayDepthAndOrthoExtent) {
  Camera* c = MakeCamera(false, {0, 0, -10}, {0, 0, 0});
  // (640, 360) is the middle of the screen, so the ray runs straight along the forward axis and
  // starts on the near plane, not at the camera itself.
  const engine::Ray ray = c->ScreenPointToRay({640, 360, 0});
  ExpectNear(ray.direction, {0, 0, 1});
  ExpectNear(ray.origin, {0, 0, -10 + c->nearClipPlane});
  // z of a screen point is the depth along the camera's forward axis.
  EXPECT_NEAR(c->WorldToScreenPoint({0, 0, 5}).z, 15, 1e-4f);
  EXPECT_LT(c->WorldToScreenPoint({0, 0, -20}).z, 0);
  EXPECT_FLOAT_EQ(c->aspect(), 1280.f / 720.f);

  c->orthographic = true;
  c->orthographicSize = 5;
  // The top edge of an orthographic view is orthographicSize above the camera.
  ExpectNear(c->ViewportToWorldPoint({0.5f, 1, 10}), {0, 5, 0});
  // Half the width is size times aspect, 5 * 1280 / 720 = 8.89, so this point lies on the right
  // edge at x = 1280 and halfway up at y = 360.
  ExpectNear(c->WorldToScreenPoint({5 * 1280.f / 720.f, 0, 0}), {1280, 360, 10});
  EXPECT_EQ(Camera::main(), c);
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
  Camera* c = MakeCamera(false, {1, 2, -5}, {10, 30, 0});
  const Vector3 world{2, 3, 4};
  // The view matrix applies first, then the projection. The result runs from -1 to 1 across the
  // view, so halving and adding 0.5 turns it into viewport units: 0 becomes 0.5, the centre.
  const Vector3 ndc = (c->projectionMatrix() * c->worldToCameraMatrix()).MultiplyPoint(world);
  const Vector3 vp = c->WorldToViewportPoint(world);
  EXPECT_NEAR(ndc.x * 0.5f + 0.5f, vp.x, 1e-4f);
  EXPECT_NEAR(ndc.y * 0.5f + 0.5f, vp.y, 1e-4f);
}

}  // namespace
