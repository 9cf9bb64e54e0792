// Named messages: tree order, disabled components included, inactive objects
// skipped, removal during a broadcast deferred, argument conversion.
#include "core_fixture.h"

namespace coretest {
namespace {

using engine::GameObject;

// Removes its sibling Recorder when pinged, during the broadcast.
class Remover : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<Remover>& t) { t.message("Ping", &Remover::Ping); }
  // The handler takes no argument although the test broadcasts 1: the number is dropped and the
  // handler still runs, as "remover.Ping" in the journal shows.
  void Ping() {
    Note("remover.Ping");
    engine::DestroyImmediate(GetComponent<Recorder>());
    engine::DestroyImmediate(gameObject().transform().GetChild(0) ? &gameObject().transform().GetChild(0)->gameObject()
                                                                   : nullptr);
  }
};

class MessageTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    engine::RegisterComponent<Remover>("Remover");
    root = GameObject::Create("root");
    AddRecorder("root", root);
    child = GameObject::Create("child", &root->transform());
    AddRecorder("child", child);
    grandchild = GameObject::Create("grandchild", &child->transform());
    AddRecorder("grandchild", grandchild);
    // Whatever the recorders noted while the tree was built is dropped, so the tests compare only
    // what they cause themselves.
    Journal().clear();
  }
  GameObject *root, *child, *grandchild;
};

TEST_F(MessageTest, BroadcastReachesDisabledComponentsInTreeOrderAndSkipsInactiveObjects) {
  child->GetComponent<Recorder>()->SetEnabled(false);
  // Disabling a Recorder notes an OnDisable of its own, which must not mix with the pings compared
  // below.
  Journal().clear();
  root->BroadcastMessage("Ping", 3);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Ping(3)", "child.Ping(3)", "grandchild.Ping(3)"}));
  Journal().clear();
  grandchild->SetActive(false);
  Journal().clear();
  root->BroadcastMessage("Ping", 4);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Ping(4)", "child.Ping(4)"}));
  Journal().clear();
  // SendMessage stays on the one object: root above it gets nothing, and child's recorder answers
  // although it is still disabled.
  child->SendMessage("Ping", 5);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"child.Ping(5)"}));
}

TEST_F(MessageTest, ArgumentsConvertBetweenNumbersAndOtherwiseAreRejectedWithAWarning) {
  child->SendMessage("Ping", 2.9f);
  child->SendMessage("Ping", true);
  child->SendMessage("Ping", std::string("no"));
  child->SendMessage("NoSuchHandler", 1);
  // 2.9 is cut to 2, not rounded, and true becomes 1. The string and the unknown handler name
  // leave no entry at all.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"child.Ping(2)", "child.Ping(1)"}));
  EXPECT_TRUE(engine::Log::Contains("Message 'Ping' to Recorder has an argument of the wrong type."));
}

TEST_F(MessageTest, RemovalDuringABroadcastTakesEffectAfterIt) {
  root->AddComponent<Remover>();
  // Remover sits on root behind its Recorder, so it runs second. Both removals wait until
  // grandchild has its ping; then root's recorder goes, and after it the child subtree, where both
  // OnDisable calls come before the first OnDestroy.
  root->BroadcastMessage("Ping", 1);
  // The recorders collected before the removal still got the message.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Ping(1)", "remover.Ping", "child.Ping(1)",
                                                 "grandchild.Ping(1)", "root.OnDisable", "root.OnDestroy",
                                                 "child.OnDisable", "grandchild.OnDisable", "child.OnDestroy",
                                                 "grandchild.OnDestroy"}));
  EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(root->transform().childCount(), 0);
}

}  // namespace
}  // namespace coretest
