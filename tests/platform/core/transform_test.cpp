// Transforms: world values through parents, conversions and reparenting.
#include "core_fixture.h"

#include <bit>
#include <cstdint>

#include "platform/math/quaternion.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Compares each axis with an absolute tolerance, for values that pass through rotations and so are
// not exact in float.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public CoreTest {};

TEST_F(TransformTest, WorldValuesFollowTheParentsPositionRotationAndScale) {
  GameObject* parent = GameObject::Create("p");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));  // +Z turns to +X
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the parent's
  // (10, 0, 0), which gives (12, 0, 0).
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  ExpectNear(child->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});
  // The inverse undoes the same steps backwards: minus the position (2, 0, 0), turned back (0, 0,
  // 2), divided by the scale (0, 0, 1).
  ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  ExpectNear(parent->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
  // A vector takes the parent's scale and gets length 2, while the direction above keeps length 1.
  // Neither takes the parent's position.
  ExpectNear(parent->transform().TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(parent->transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});

  parent->transform().SetLocalPosition({0, 5, 0});  // children follow at once
  ExpectNear(child->transform().position(), {2, 5, 0});
  child->transform().SetPosition({0, 0, 0});
  // Seen from the parent at height 5 the world origin is (0, -5, 0). The turn about Y leaves that
  // alone and the scale of 2 halves it to -2.5.
  ExpectNear(child->transform().localPosition(), {0, -2.5f, 0});
}

// Physics compares poses bit for bit, so the cached world matrix must equal the
// plain product of the TRS matrices exactly, negative zeros and odd scales included.
TEST_F(TransformTest, WorldMatrixIsExactlyTheProductOfTheLocalMatrices) {
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // Every pose serves both as parent and as child, which makes 16 pairs. They mix negative zeros,
  // uneven scales, a mirrored axis and very large with very small numbers, where a shortcut in the
  // arithmetic would show in the last bits.
  const Pose poses[] = {
      {{0, -0.0f, 0}, Quaternion{0, -0.0f, 0, 1}, {1, 1, 1}},
      {{10.3f, -2.7f, 1e-3f}, Quaternion::Euler(13, 97, -41), {2, 0.5f, 3.1f}},
      {{-123.456f, 7.89f, 0.1f}, Quaternion::Euler(-179, 0.3f, 88), {-1, 1, 0.25f}},
      {{1e5f, -1e-5f, 3}, Quaternion::Euler(45, 45, 45), {1e-3f, 7, 1}},
  };
  for (const Pose& parentPose : poses) {
    for (const Pose& childPose : poses) {
      GameObject* parent = GameObject::Create("p");
      parent->transform().SetLocalPosition(parentPose.position);
      parent->transform().SetLocalRotation(parentPose.rotation);
      parent->transform().SetLocalScale(parentPose.scale);
      GameObject* child = GameObject::Create("c", &parent->transform());
      child->transform().SetLocalPosition(childPose.position);
      child->transform().SetLocalRotation(childPose.rotation);
      child->transform().SetLocalScale(childPose.scale);
      const engine::Transform& p = parent->transform();
      const engine::Transform& c = child->transform();
      // Built from the values the transforms report and not from the table, so only the way the
      // matrices are combined is under test. The parent stands on the left, so the child's matrix
      // applies to a point first.
      const engine::Matrix4x4 expected = engine::Matrix4x4::TRS(p.localPosition(), p.localRotation(), p.localScale()) *
                                         engine::Matrix4x4::TRS(c.localPosition(), c.localRotation(), c.localScale());
      const engine::Matrix4x4& actual = c.localToWorldMatrix();
      for (int i = 0; i < 16; ++i) {
        // Compared as bits because == on floats takes 0 and -0 for equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.m[i]), std::bit_cast<std::uint32_t>(expected.m[i])) << "element " << i;
      }
    }
  }
}

// World position, rotation and matrix are each worked out when read: whatever is
// read first, after whichever ancestor moved, each must be fresh and carry the
// same bits as the plain products of the local values.
TEST_F(TransformTest, WorldValuesReadInAnyOrderAreFreshAndBitForBitTheProducts) {
  // Which world value is asked for before the others; the number appears in the trace as 0, 1 or
  // 2.
  enum class First { Position, Rotation, Matrix };
  // One change for each level of the chain. The last one repeats the position the leaf already
  // has, so only its rotation changes.
  const struct Move {
    const char* what;
    int level;  // 0 top, 1 middle, 2 leaf
    Vector3 position, euler;
  } moves[] = {{"top turns", 0, {7, -1, 2}, {90, 10, -45}},
               {"middle moves", 1, {1e3f, 0.1f, -0.0f}, {0, 0, 0}},
               {"leaf turns in place", 2, {0.25f, -1.9f, 4.4f}, {33, 1, -170}}};
  for (const First first : {First::Position, First::Rotation, First::Matrix}) {
    for (const Move& move : moves) {
      SCOPED_TRACE(std::string(move.what) + ", read first: " + std::to_string(int(first)));
      // Built anew for each of the nine combinations, so no value worked out in an earlier one can
      // hide a stale read.
      GameObject* chain[3] = {GameObject::Create("top"), nullptr, nullptr};
      // The uneven scale above a turned middle object skews the leaf's matrix. Its world rotation
      // is still expected to be the plain product of the three local rotations.
      chain[0]->transform().SetLocalScale({1, 2, 0.5f});
      chain[1] = GameObject::Create("middle", &chain[0]->transform());
      chain[1]->transform().SetLocalPosition({-3.3f, 0.7f, 12.1f});
      chain[1]->transform().SetLocalRotation(Quaternion::Euler(-20, 33, 170));
      chain[2] = GameObject::Create("leaf", &chain[1]->transform());
      chain[2]->transform().SetLocalPosition({0.25f, -1.9f, 4.4f});
      chain[2]->transform().SetLocalRotation(Quaternion::Euler(5, -61, 2));
      const engine::Transform& leaf = chain[2]->transform();
      // Round 0 checks the chain as built and leaves its world values read. The move at the end of
      // the body then makes them out of date, and round 1 must see the new ones, again with the
      // chosen value read first.
      for (int round = 0; round < 2; ++round) {
        // Only the act of reading matters here, so the result is thrown away; the values compared
        // are read again below.
        if (first == First::Position) (void)leaf.position();
        if (first == First::Rotation) (void)leaf.rotation();
        if (first == First::Matrix) (void)leaf.localToWorldMatrix();
        auto trs = [](const engine::Transform& t) {
          return engine::Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
        };
        const engine::Transform& top = chain[0]->transform();
        const engine::Transform& middle = chain[1]->transform();
        // Grouped from the left, as (top * middle) * leaf. Float products can differ in the last
        // bit under another grouping, so the order of these factors and of the rotations below is
        // part of what is checked.
        const engine::Matrix4x4 matrix = trs(top) * trs(middle) * trs(leaf);
        const Quaternion rotation = top.localRotation() * middle.localRotation() * leaf.localRotation();
        const Vector3 position = leaf.position();
        const Quaternion worldRotation = leaf.rotation();
        const float got[] = {position.x, position.y, position.z, worldRotation.x, worldRotation.y, worldRotation.z,
                             worldRotation.w};
        // Elements 12 to 14 of the matrix hold the translation, so the position must match the
        // matrix to the bit as well.
        const float want[] = {matrix.m[12], matrix.m[13], matrix.m[14], rotation.x, rotation.y, rotation.z, rotation.w};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(std::bit_cast<std::uint32_t>(got[i]), std::bit_cast<std::uint32_t>(want[i])) << "value " << i;
        for (int i = 0; i < 16; ++i)
          EXPECT_EQ(std::bit_cast<std::uint32_t>(leaf.localToWorldMatrix().m[i]), std::bit_cast<std::uint32_t>(matrix.m[i]))
              << "element " << i;
        // Comes after all the reads, so that a value kept from before the move would be caught in
        // the next round.
        chain[move.level]->transform().SetLocalPosition(move.position);
        chain[move.level]->transform().SetLocalRotation(Quaternion::Euler(move.euler));
      }
    }
  }
}

// The physics writes world poses into children: that must hold whatever scale
// the objects above have, also after a scale or a parent changed between writes.
TEST_F(TransformTest, APoseWrittenInTheWorldLandsThereUnderAnyScaleAbove) {
  GameObject* top = GameObject::Create("top");
  GameObject* middle = GameObject::Create("middle", &top->transform());
  middle->transform().SetLocalPosition({1, 2, 3});
  middle->transform().SetLocalRotation(Quaternion::Euler(0, 40, 0));
  // Starts outside the chain and becomes middle's parent in the last change, bringing a scale of
  // 0.5 with it.
  GameObject* other = GameObject::Create("other");
  other->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  GameObject* body = GameObject::Create("body", &middle->transform());
  // The changes build on each other, since the objects are made once: "top back to one" undoes the
  // entry before it, and the last one then moves middle away from top. Reordering them changes
  // what is tested.
  const struct Change {
    const char* what;
    void (*apply)(GameObject* top, GameObject* middle, GameObject* other);
  } changes[] = {
      {"nothing scaled", [](GameObject*, GameObject*, GameObject*) {}},
      {"top scaled", [](GameObject* t, GameObject*, GameObject*) { t->transform().SetLocalScale({2, 1, 3}); }},
      {"top back to one", [](GameObject* t, GameObject*, GameObject*) { t->transform().SetLocalScale({1, 1, 1}); }},
      {"middle under a scaled object",
       [](GameObject*, GameObject* m, GameObject* o) { m->transform().SetParent(&o->transform()); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply(top, middle, other);
    // Two poses for each change, so the second write starts from a body that the first has already
    // placed under the same parents.
    for (const Vector3 at : {Vector3{4, -1, 7}, Vector3{-20, 3, 0.5f}}) {
      // The angle about Y is borrowed from the position, 4 or -20, only to make the two rotations
      // differ.
      const Quaternion turn = Quaternion::Euler(10, at.x, 30);
      body->transform().SetPositionAndRotation(at, turn);
      // Under the top scale of (2, 1, 3) and middle's turn of 40 degrees the body's axes are
      // stretched unevenly, yet both the position and the rotation have to read back as written.
      ExpectNear(body->transform().position(), at);
      EXPECT_NEAR(Quaternion::Angle(body->transform().rotation(), turn), 0, 0.05f);
    }
  }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
  GameObject* a = GameObject::Create("a");
  a->transform().SetLocalPosition({1, 2, 3});
  a->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
  GameObject* b = GameObject::Create("b");
  b->transform().SetLocalPosition({5, 0, 0});
  // Without a second argument the world placement is kept and the local values are rewritten: the
  // offset from a is (4, -2, -3), which turned back by 90 degrees about Z makes the local position
  // (-2, -4, -3).
  b->transform().SetParent(&a->transform());
  ExpectNear(b->transform().position(), {5, 0, 0});
  EXPECT_EQ(b->transform().parent(), &a->transform());
  EXPECT_EQ(GameObject::FindPath("/a/b"), b);
  // With false the local values stay and the world placement may jump. Without a parent the two
  // are the same, so b now stands at its former local position and not at (5, 0, 0).
  b->transform().SetParent(nullptr, false);
  ExpectNear(b->transform().position(), b->transform().localPosition());
  EXPECT_EQ(GameObject::FindPath("/b"), b);
}

TEST_F(TransformTest, LookUpsByNameTagTypeChildrenAndParents) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", &root->transform());
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  leaf->SetTag("Player");
  // Only leaf and root carry a Recorder. Searches that begin at mid therefore have to travel, down
  // to deep or up to top.
  Recorder* deep = AddRecorder("deep", leaf);
  Recorder* top = AddRecorder("top", root);
  EXPECT_EQ(GameObject::Find("leaf"), leaf);
  EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), top) << "the object itself first";
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), deep);
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), deep);
  EXPECT_EQ(mid->GetComponentInParent<Recorder>(), top);
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 2u);
  leaf->SetActive(false);
  EXPECT_EQ(GameObject::Find("leaf"), nullptr) << "inactive objects are not found by name";
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
  // The true argument lets the search include inactive objects, which it otherwise passes over.
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), deep);
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 1u);
}

}  // namespace
}  // namespace coretest
