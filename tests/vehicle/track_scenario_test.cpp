// The tracks on a built tank: the deformer follows its road wheels, and a
// deformer whose record does not hold together removes itself with a warning.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "tests/support/battle_fixture.h"
#include "vehicle/track_deform_cs.h"

namespace battletest {
namespace {

class Tracks : public BattleScene {};

TEST_F(Tracks, AWheelRisingLiftsItsVertices) {
  FlatGround();
  Controller();
  engine::GameObject* tank = Tank("Tank_A", {0, 1.3f, 0}, 0, true, 0);
  Frames(1);
  auto* deform = tank->transform().Find("MainBody/Wheels/Track_L")->gameObject().GetComponent<vehicle::Track_Deform_CS>();
  ASSERT_NE(deform, nullptr);
  ASSERT_FALSE(deform->movableVerticesList.empty());
  const int k = deform->movableVerticesList[0].intArray.front();
  engine::Transform* wheel = deform->anchorArray[0].get();
  wheel->SetLocalPosition(wheel->localPosition() + engine::Vector3{0.1f, 0, 0});
  deform->Update();
  EXPECT_NEAR(deform->thisMesh->vertices()[std::size_t(k)].y - deform->initialVertices[std::size_t(k)].y,
              wheel->localPosition().x - deform->initialPosArray[0], 1e-5);
}

TEST_F(Tracks, ARecordThatDoesNotHoldTogetherRemovesTheDeformer) {
  engine::GameObject* track = engine::GameObject::Create("Broken_Track");
  track->SetActive(false);
  track->AddComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>("Broken");
  auto* deform = track->AddComponent<vehicle::Track_Deform_CS>();
  deform->anchorArray.push_back(&track->transform());
  deform->initialPosArray.push_back(0);  // one anchor but no vertex list for it
  track->SetActive(true);
  EXPECT_TRUE(engine::Log::Contains("Anchor Wheel is not assigned in Broken_Track"));
  Frames(1);
  EXPECT_EQ(track->GetComponent<vehicle::Track_Deform_CS>(), nullptr);
}

}  // namespace
}  // namespace battletest
