// A component that also implements plain interfaces: a Ref to one of them reads
// null once the component is gone, a message argument converts to it, and the
// fields of a base that is not the first copy and dump like the class's own.
#include <nlohmann/json.hpp>

#include "core_fixture.h"
#include "platform/core/scene_dump.h"

namespace coretest {
namespace {

using engine::GameObject;

class Speaker {
 public:
  virtual int Volume() const = 0;

 protected:
  ~Speaker() = default;
};

struct Tuning {
  float pitch = 1;
  int steps = 3;
};

class Radio : public engine::Component, public Speaker, public Tuning {
 public:
  int volume = 7;
  static void Reflect(engine::TypeBuilder<Radio>& t) {
    t.field("volume", &Radio::volume).field("pitch", &Radio::pitch).field("steps", &Radio::steps);
  }
  int Volume() const override { return volume; }
};

class Listener : public engine::Component {
 public:
  engine::Ref<Speaker> heard;
  static void Reflect(engine::TypeBuilder<Listener>& t) { t.message("Hear", &Listener::Hear); }
  void Hear(Speaker* speaker) { heard = speaker; }
};

class InterfaceTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    engine::RegisterComponent<Radio>("Radio");
    engine::RegisterComponent<Listener>("Listener");
  }
};

TEST_F(InterfaceTest, AMessageHandsOverTheInterfaceAndItsRefEmptiesWithTheComponent) {
  GameObject* set = GameObject::Create("Set");
  auto* radio = set->AddComponent<Radio>();
  auto* listener = GameObject::Create("Ear", &set->transform())->AddComponent<Listener>();
  set->BroadcastMessage("Hear", static_cast<engine::Component*>(radio));
  ASSERT_EQ(listener->heard.get(), static_cast<Speaker*>(radio));
  EXPECT_EQ(listener->heard->Volume(), 7);
  // A component that is not a speaker does not convert.
  set->BroadcastMessage("Hear", static_cast<engine::Component*>(listener));
  EXPECT_EQ(listener->heard.get(), static_cast<Speaker*>(radio));
  engine::DestroyImmediate(radio);
  EXPECT_EQ(listener->heard.get(), nullptr);
  EXPECT_TRUE(listener->heard.expired());
}

TEST_F(InterfaceTest, ARefToAnInterfaceDoesNotReachTheNextOccupantOfItsHandle) {
  GameObject* set = GameObject::Create("Set");
  auto* first = set->AddComponent<Radio>();
  const engine::Ref<Speaker> old = static_cast<Speaker*>(first);
  const std::uint32_t slot = first->slot();
  engine::DestroyImmediate(first);
  auto* next = set->AddComponent<Radio>();
  next->volume = 3;
  ASSERT_EQ(next->slot(), slot);  // the freed handle is handed out again
  EXPECT_EQ(old.get(), nullptr);
  const engine::Ref<Speaker> now = static_cast<Speaker*>(next);
  EXPECT_EQ(now->Volume(), 3);
}

TEST_F(InterfaceTest, FieldsOfALaterBaseCopyAndDump) {
  GameObject* set = GameObject::Create("Set");
  auto* radio = set->AddComponent<Radio>();
  radio->volume = 2;
  radio->pitch = 1.5f;
  radio->steps = 9;
  auto* copy = engine::Instantiate(*set, {}, engine::Quaternion::identity())->GetComponent<Radio>();
  EXPECT_EQ(copy->volume, 2);
  EXPECT_EQ(copy->pitch, 1.5f);
  EXPECT_EQ(copy->steps, 9);
  const nlohmann::json dump = engine::DumpScene(engine());
  const nlohmann::json& fields = dump["objects"][0]["components"][0];
  EXPECT_EQ(fields["volume"], 2);
  EXPECT_EQ(fields["pitch"], 1.5);
  EXPECT_EQ(fields["steps"], 9);
}

}  // namespace
}  // namespace coretest
