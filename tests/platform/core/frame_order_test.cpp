// The frame order every component relies on (docs/engine.md).
#include <algorithm>

#include "core_fixture.h"

namespace coretest {
namespace {

using engine::GameObject;

class FrameOrderTest : public CoreTest {
 protected:
  // A scene of objects a, b (child of a) and c, built like a scene file: fields set before set-up.
  void LoadThree() {
    // The child b is made in the same round as a, before c exists, so the order down the tree is
    // a, b, c.
    engine().RegisterScene("three", [] {
      for (const char* name : {"a", "c"}) {
        GameObject* o = GameObject::Create(name);
        // The label is set after AddComponent, yet the journal shows "a.Awake" and not "r.Awake".
        // During a scene load set-up waits until the objects are built; outside a load
        // AddComponent runs it at once.
        o->AddComponent<Recorder>()->label = name;
        if (std::string(name) == "a") GameObject::Create("b", &o->transform())->AddComponent<Recorder>()->label = "b";
      }
    });
    ASSERT_FALSE(engine().LoadSceneNow("three"));
  }
};

TEST_F(FrameOrderTest, EverySetUpOfALoadedSceneRunsBeforeAnyFirstFrame) {
  LoadThree();
  Frames(1);
  const std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake",
                                             "c.OnEnable", "a.Start", "b.Start", "c.Start"};
  // The frame also records FixedUpdate, Update and LateUpdate. Working on a copy cut to nine
  // entries leaves the set-up and Start calls, which are what this test is about.
  auto j = Journal();
  j.resize(expected.size());
  EXPECT_EQ(j, expected);
}

TEST_F(FrameOrderTest, PhysicsStepsComeBeforeUpdatesAndAfterFrameCallsLast) {
  engine().AddSystem(std::make_unique<PhysicsMarker>());
  LoadThree();
  // Drops the Awake and OnEnable entries of the load, so the expected list can begin with Start.
  Journal().clear();
  engine().Frame(0.04);  // two fixed steps of 0.02
  // Each physics step is a full round of FixedUpdate over the components followed by the
  // simulation, so the round appears twice. Start comes before the first step, which means
  // FixedUpdate can count on it having run.
  const std::vector<std::string> expected = {
      "a.Start",  "b.Start",  "c.Start",  "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate",
      "physics",  "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "physics", "a.Update",
      "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"};
  EXPECT_EQ(Journal(), expected);
}

// Time left over from one frame carries into the next: the first 0.01 s gives no step, and the
// second brings the sum to 0.02 s and gives one.
TEST_F(FrameOrderTest, AccumulatedTimeDecidesTheNumberOfPhysicsSteps) {
  engine().AddSystem(std::make_unique<PhysicsMarker>());
  LoadThree();
  auto steps = [] { return std::count(Journal().begin(), Journal().end(), "physics"); };
  Journal().clear();
  engine().Frame(0.01);
  EXPECT_EQ(steps(), 0);
  engine().Frame(0.01);
  EXPECT_EQ(steps(), 1);
  // With the scale at 0 a full second of real time adds nothing to the accumulated time, so the
  // count stays at 1.
  engine::Time::SetTimeScale(0);
  engine().Frame(1.0);
  EXPECT_EQ(steps(), 1);
  engine::Time::SetTimeScale(1);
  // 0.333 / 0.02 is 16.65, so 16 whole steps run and the total becomes 17. The cap keeps one long
  // frame from demanding 500 steps.
  engine().Frame(10.0);  // capped at 0.333 s: 16 steps
  EXPECT_EQ(steps(), 17);
}

// Creates a child object during its per-frame call and changes it afterwards.
class Creator : public engine::Component {
 public:
  // The pointer doubles as a flag, so the object is made on the first call and later calls do
  // nothing.
  void Update() override {
    if (made) return;
    GameObject* o = GameObject::Create("made");
    made = o->AddComponent<Recorder>();
    made->label = "made";
    made->value = 7;
    Note("created");
  }
  Recorder* made = nullptr;
};

TEST_F(FrameOrderTest, ObjectCreatedDuringUpdatesGetsItsFirstFrameNextFrame) {
  engine().AddSystem(std::make_unique<PhysicsMarker>());
  GameObject::Create("creator")->AddComponent<Creator>();
  Frames(1, 0.01);  // no physics step this frame
  // Set up at once, inside the call that made it (before its label was set).
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "created"}));
  Journal().clear();
  // The 0.01 s left from the frame before plus 0.02 s makes 0.03 s, enough for one physics step
  // and not two.
  Frames(1, 0.02);
  const std::vector<std::string> expected = {"made.Start", "made.FixedUpdate", "physics", "made.Update",
                                             "made.LateUpdate"};
  EXPECT_EQ(Journal(), expected);
}

// Runs two endless routines next to its own frame calls, so the journal shows where in the frame
// each kind of wait resumes.
class RoutineProbe : public engine::Component {
 public:
  void Start() override {
    StartRoutine(EveryFrame());
    StartRoutine(EveryStep());
  }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }

 private:
  engine::Routine EveryFrame() {
    for (;;) {
      // The wait comes before the note, so nothing is written when the routine starts, only when
      // it is resumed.
      co_await engine::NextFrame{};
      Note("frame routine");
    }
  }
  engine::Routine EveryStep() {
    for (;;) {
      co_await engine::WaitForFixedUpdate{};
      Note("step routine");
    }
  }
};

TEST_F(FrameOrderTest, RoutinesResumeAfterPhysicsAndBetweenUpdateAndLateUpdate) {
  engine().AddSystem(std::make_unique<PhysicsMarker>());
  GameObject::Create("probe")->AddComponent<RoutineProbe>();
  // This frame runs Start and brings both routines to a wait. Its entries are thrown away so that
  // the next frame shows the regular order.
  Frames(1, 0.02);
  Journal().clear();
  Frames(1, 0.02);
  const std::vector<std::string> expected = {"physics", "step routine", "Update", "frame routine", "LateUpdate"};
  EXPECT_EQ(Journal(), expected);
}

TEST_F(FrameOrderTest, DeferredRemovalHappensAtTheEndOfTheFrame) {
  Recorder* r = AddRecorder("x");
  GameObject* o = &r->gameObject();
  // A Ref turns false once its object is gone, so it can be tested after removal, when the raw
  // pointers o and r must no longer be used.
  engine::Ref<GameObject> ref = o;
  Frames(1);
  // With frame calls silenced, the journal holds only what the removal itself causes.
  r->recordFrames = false;
  Journal().clear();
  engine::Destroy(o);
  EXPECT_EQ(GameObject::Find("x"), nullptr) << "marked objects are not found any more";
  EXPECT_TRUE(ref) << "but still exist until the end of the frame";
  // Marking the object runs no callbacks; OnDisable and OnDestroy come at the end of the next
  // frame.
  EXPECT_TRUE(Journal().empty());
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
}

TEST_F(FrameOrderTest, ImmediateRemovalAndDelayedRemoval) {
  Recorder* a = AddRecorder("a");
  Recorder* b = AddRecorder("b");
  engine::Ref<Recorder> ra = a, rb = b;
  // Takes effect before the call returns, so the raw pointer a is dead from here on.
  engine::DestroyImmediate(&a->gameObject());
  EXPECT_FALSE(ra);
  engine::Destroy(&b->gameObject(), 0.5f);
  // 24 frames of 0.02 s reach 0.48 s, short of the 0.5 s delay, and two more reach 0.52 s. The
  // exact 0.5 s is stepped over, so rounding in the sum cannot decide the test.
  Frames(24);  // 0.48 s
  EXPECT_TRUE(rb);
  Frames(2);
  EXPECT_FALSE(rb);
}

TEST_F(FrameOrderTest, DeactivationStopsFrameCallsAndReactivationDoesNotStartAgain) {
  Recorder* r = AddRecorder("x");
  Frames(1);
  r->gameObject().SetActive(false);
  // Clears the OnDisable entry that switching the object off has just written.
  Journal().clear();
  Frames(2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{}));
  r->gameObject().SetActive(true);
  Frames(1);
  // OnEnable comes back but Start does not: it runs once in a component's life, however often the
  // object is switched off and on.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"x.OnEnable", "x.FixedUpdate", "x.Update", "x.LateUpdate"}));
  r->SetEnabled(false);
  Journal().clear();
  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{}));
  EXPECT_FALSE(r->isActiveAndEnabled());
}

// Has only an after-frame call, so it sits in that one frame list.
class LateOnly : public engine::Component {
 public:
  void LateUpdate() override { Note("late.LateUpdate"); }
};

TEST_F(FrameOrderTest, EachFrameCallKeepsTheEnableOrderOfTheComponentsThatHaveIt) {
  engine::RegisterComponent<LateOnly>("LateOnly");
  engine().AddSystem(std::make_unique<PhysicsMarker>());
  Recorder* x = AddRecorder("x");
  GameObject::Create("late")->AddComponent<LateOnly>();
  Recorder* z = AddRecorder("z");
  Frames(1);
  // x leaves (a hole in each list), z leaves and comes back, then x: z before x from now on.
  x->SetEnabled(false);
  // Leaving the lists gives up the place in them. On return each goes to the end, so z, enabled
  // first, runs before x, while the late component never left and now stands ahead of both.
  z->SetEnabled(false);
  Frames(1);
  z->SetEnabled(true);
  x->SetEnabled(true);
  Journal().clear();
  engine().Frame(0.02);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"z.FixedUpdate", "x.FixedUpdate", "physics", "z.Update", "x.Update",
                                                 "late.LateUpdate", "z.LateUpdate", "x.LateUpdate"}));
}

TEST_F(FrameOrderTest, AComponentOnAnInactiveObjectIsSetUpWhenTheObjectIsFirstActivated) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>()->label = "child";
  // The child is active itself, but its parent is not, so even Awake is held back.
  EXPECT_TRUE(Journal().empty());
  parent->SetActive(true);
  // The label was set while set-up was waiting, so Awake already sees "child" and not the default
  // "r".
  EXPECT_EQ(Journal(), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
}

// A second instance of a process-wide service removes its own object in set-up.
class SelfRemover : public engine::Component {
 public:
  // Once this returns the component no longer exists, so the engine must not go on to OnEnable,
  // which would write to the journal.
  void Awake() override { engine::DestroyImmediate(&gameObject()); }
  void OnEnable() override { Note("SelfRemover.OnEnable"); }
};

TEST_F(FrameOrderTest, ASetUpThatRemovesItsOwnObjectLeavesNothingBehind) {
  GameObject* o = GameObject::Create("duplicate");
  engine::Ref<GameObject> ref = o;
  // The component is gone by the time AddComponent would return it, so the caller gets null. Code
  // that adds a component able to remove itself has to check the result.
  EXPECT_EQ(o->AddComponent<SelfRemover>(), nullptr);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Journal().empty());
  // Runs a frame to show that no frame list still points at the removed component.
  Frames(1);
}

// Removes the component alone, not its object, and by the deferred call. That is why the pointer
// returned by AddComponent can still be used to set the label in the test below.
class EarlyLeaver : public Recorder {
 public:
  void Awake() override { engine::Destroy(this); }
};

TEST_F(FrameOrderTest, AComponentRemovedDuringItsSetUpNeverStarts) {
  GameObject::Create("o")->AddComponent<EarlyLeaver>()->label = "early";
  Frames(2);
  // Awake is overridden and writes nothing. The missing OnEnable shows that set-up stopped after
  // it, and since the component was never enabled there is no OnDisable either.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"early.OnDestroy"}));
}

TEST_F(FrameOrderTest, ShuttingTheEngineDownDisablesAndRemovesEverything) {
  AddRecorder("a")->recordFrames = false;
  engine().DontDestroyOnLoad(&AddRecorder("kept")->gameObject());
  Frames(1);
  Journal().clear();
  // Destroys the engine inside the test so its last calls can be read. TearDown then resets a
  // pointer that is already empty, which does nothing.
  engine_.reset();
  // Being kept across scene loads does not exempt an object from shutdown. Each object is disabled
  // and destroyed before the next one is touched, with kept ahead of a.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"kept.OnDisable", "kept.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
}

}  // namespace
}  // namespace coretest
