// Timed routines: synchronous start, waits in game and real time under a time
// scale, nesting, and their end with their component or object.
#include "core_fixture.h"

namespace coretest {
namespace {

using engine::GameObject;

// Raises the flag when a routine's locals are destroyed, whether the routine ran to its end or was
// dropped while waiting. The flag must outlive the routine.
struct Guard {
  bool* flag;
  ~Guard() { *flag = true; }
};

class Waiter : public engine::Component {
 public:
  int stage = 0;
  bool localsDestroyed = false;

  engine::Routine Seconds(double s) {
    // The flag lies inside the component, so the routine's locals have to be destroyed while the
    // component's memory is still there.
    Guard g{&localsDestroyed};
    stage = 1;
    co_await engine::WaitForSeconds{s};
    stage = 2;
  }
  engine::Routine Realtime(double s) {
    stage = 1;
    co_await engine::WaitForSecondsRealtime{s};
    stage = 2;
  }
  engine::Routine Child() {
    co_await engine::WaitForSeconds{0.1};
    stage += 10;
  }
  engine::Routine Parent() {
    co_await Child();
    stage += 1;
    co_await Child();
    stage += 1;
  }
  // Waits before it counts, so stage stays 0 at the start and then equals the number of frames
  // that resumed the routine.
  engine::Routine Forever() {
    for (;;) {
      co_await engine::NextFrame{};
      stage++;
    }
  }
};

class RoutineTest : public CoreTest {
 protected:
  Waiter* MakeWaiter() { return GameObject::Create("w")->AddComponent<Waiter>(); }
  // Frames of 1/60 s until the stage changes from 1; returns the frame count.
  int FramesUntilDone(Waiter* w, int limit) {
    for (int i = 1; i <= limit; ++i) {
      // The step is always 1/60 s of real time; the time scale set by the test decides how much
      // game time that makes.
      engine().Frame(1.0 / 60);
      if (w->stage == 2) return i;
    }
    return -1;
  }
};

TEST_F(RoutineTest, StartsSynchronouslyUpToItsFirstWait) {
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->Seconds(1));
  // No frame has run yet, so only StartRoutine itself can have brought the stage to 1.
  EXPECT_EQ(w->stage, 1);
}

struct WaitCase {
  const char* name;
  bool realtime;
  float timeScale;
  int expectedFrames;  // -1: never within the limit
};

TEST_F(RoutineTest, WaitsUnderTimeScale) {
  const WaitCase cases[] = {
      {"game time, scale 1", false, 1, 60},
      {"game time, scale 0.5", false, 0.5f, 120},
      {"game time, scale 0", false, 0, -1},
      {"real time, scale 0", true, 0, 60},
      {"real time, scale 1", true, 1, 60},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Time::SetTimeScale(c.timeScale);
    // Each case gets its own waiter, because the one from the scale 0 case is still waiting when
    // the next case begins.
    Waiter* w = MakeWaiter();
    w->StartRoutine(c.realtime ? w->Realtime(1) : w->Seconds(1));
    // The limit lies well above the longest expected wait of 120 frames, so -1 means the wait did
    // not end rather than that it was cut short.
    const int frames = FramesUntilDone(w, 200);
    // Float sums of 1/60 land on the boundary: allow one frame either way.
    if (c.expectedFrames < 0) EXPECT_EQ(frames, -1);
    else EXPECT_NEAR(frames, c.expectedFrames, 1);
  }
}

TEST_F(RoutineTest, AwaitedRoutinesRunToTheEndAsPartOfTheCaller) {
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->Parent());
  // Five steps of 0.05 s make 0.25 s, enough for both nested waits of 0.1 s. The stage then adds
  // up to 10 + 1 + 10 + 1 = 22.
  Frames(5, 0.05);
  EXPECT_EQ(w->stage, 22);
}

TEST_F(RoutineTest, EndsWithItsComponentOrObjectButNotWhenDisabled) {
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->Forever());
  Frames(3);
  EXPECT_EQ(w->stage, 3);
  w->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(w->stage, 5) << "disabling the component does not stop its routines";
  w->SetEnabled(true);
  w->gameObject().SetActive(false);
  Frames(2);
  w->gameObject().SetActive(true);
  // Frames after the reactivation show that the routine is gone for good and not merely paused.
  Frames(2);
  EXPECT_EQ(w->stage, 5) << "deactivating the object ends them";
  EXPECT_EQ(engine().routineCount(), 0u);

  Waiter* v = MakeWaiter();
  v->StartRoutine(v->Seconds(10));
  engine::Destroy(v);
  // One frame is far less than the ten seconds waited for, so a count of zero means the routine
  // ended with its component.
  Frames(1);
  EXPECT_EQ(engine().routineCount(), 0u);
}

TEST_F(RoutineTest, RemovingTheObjectDestroysTheRoutinesLocals) {
  Waiter* w = MakeWaiter();
  // Kept outside the component, since it is read after the object and its component are gone.
  bool destroyed = false;
  struct Probe : engine::Component {
    bool* flag = nullptr;
    engine::Routine Run() {
      Guard g{flag};
      co_await engine::WaitForSeconds{100};
    }
  };
  auto* p = w->gameObject().AddComponent<Probe>();
  // Must be set before Run is started: the guard copies the pointer when the body begins.
  p->flag = &destroyed;
  p->StartRoutine(p->Run());
  Frames(2);
  EXPECT_FALSE(destroyed);
  engine::DestroyImmediate(&w->gameObject());
  EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, StopRoutineAndAnInactiveObjectCannotStartOne) {
  Waiter* w = MakeWaiter();
  engine::RoutineHandle h = w->StartRoutine(w->Forever());
  Frames(2);
  w->StopRoutine(h);
  Frames(2);
  EXPECT_EQ(w->stage, 2);
  w->gameObject().SetActive(false);
  // The handle returned for a refused start tests as false, which is how a caller can tell.
  EXPECT_FALSE(w->StartRoutine(w->Forever()));
  EXPECT_TRUE(engine::Log::Contains("could not be started because its object is inactive"));
}

}  // namespace
}  // namespace coretest
