/*
 * Drives an Input by hand and checks what its queries report frame by frame. Setters such as
 * SetButton, SetKey and TouchBegin queue changes, and BeginFrame takes them up, at most one press
 * or release per control and frame, so each test alternates between the two. Button and pointer
 * states are read as one Edges value and compared with four named states. Further tests cover
 * touch phases, the ways in which touch, mouse and Fire1 mirror each other, scrolling and Reset.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Bundles the three answers about one control, so that a single comparison checks them all and a
// combination such as down without held cannot slip through.
struct Edges {
  bool down, held, up;
  bool operator==(const Edges&) const = default;
};
// GoogleTest finds this operator and prints the three flags by name when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
  return os << "{down " << e.down << ", held " << e.held << ", up " << e.up << "}";
}

Edges ButtonEdges(const Input& in, std::string_view name) {
  return {in.GetButtonDown(name), in.GetButton(name), in.GetButtonUp(name)};
}
Edges PointerEdges(const Input& in) { return {in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0)}; }

// On the frame of a press the control counts as held too; on the frame of a release it no longer
// does.
constexpr Edges kPressed{true, true, false};
constexpr Edges kHeld{false, true, false};
constexpr Edges kReleased{false, false, true};
constexpr Edges kIdle{false, false, false};

TEST(Input, ButtonDownAndUpLastExactlyOneFrame) {
  Input in;
  in.SetButton("Up", true);
  in.BeginFrame();
  EXPECT_EQ(ButtonEdges(in, "Up"), kPressed);
  in.BeginFrame();
  EXPECT_EQ(ButtonEdges(in, "Up"), kHeld);
  in.SetButton("Up", false);
  in.BeginFrame();
  EXPECT_EQ(ButtonEdges(in, "Up"), kReleased);
  in.BeginFrame();
  EXPECT_EQ(ButtonEdges(in, "Up"), kIdle);
  // A name that was never set reads as idle, without having to be declared first.
  EXPECT_EQ(ButtonEdges(in, "Never_Pressed"), kIdle);
}

TEST(Input, QuickPressesBetweenFramesAreSpreadOverFrames) {
  Input in;
  in.SetButton("Fire_Press", true);
  in.SetButton("Fire_Press", false);
  // Three changes of one button before a single frame. They come out one per frame as press,
  // release, press, and the fourth frame finds it held.
  in.SetButton("Fire_Press", true);
  in.SetButton("Left", true);  // another control is not held back by the waiting one
  in.BeginFrame();
  EXPECT_EQ(ButtonEdges(in, "Fire_Press"), kPressed);
  EXPECT_EQ(ButtonEdges(in, "Left"), kPressed);
  in.BeginFrame();
  EXPECT_EQ(ButtonEdges(in, "Fire_Press"), kReleased);
  in.BeginFrame();
  EXPECT_EQ(ButtonEdges(in, "Fire_Press"), kPressed);
  in.BeginFrame();
  EXPECT_EQ(ButtonEdges(in, "Fire_Press"), kHeld);
}

TEST(Input, KeysAndBackKey) {
  Input in;
  in.SetKey("Escape", true);
  // Released before any frame has run, yet the press is not lost: the first frame shows it and the
  // second shows the release.
  in.SetKey("Escape", false);
  in.BeginFrame();
  EXPECT_TRUE(in.backKeyDown());
  EXPECT_TRUE(in.GetKey("Escape"));
  EXPECT_FALSE(in.GetButton("Escape"));  // keys and virtual buttons are separate names
  in.BeginFrame();
  EXPECT_FALSE(in.backKeyDown());
  EXPECT_TRUE(in.GetKeyUp("Escape"));
}

TEST(Input, TouchPhasesAdvanceFrameByFrame) {
  Input in;
  in.TouchBegin(0, {100, 50});
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, (Vector2{100, 50}));

  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);

  in.TouchMove(0, {110, 50});
  in.TouchMove(0, {130, 60});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // Measured from the position at the last frame and not from the last event: from (100, 50) to
  // (130, 60) makes (30, 10).
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{30, 10}));

  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2::zero());

  in.TouchEnd(0);
  in.BeginFrame();
  // An ended touch stays in the list for one more frame, so its Ended phase can be seen, and is
  // gone in the next.
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);

  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_EQ(in.GetTouch(0).fingerId, -1);  // out of range is safe
}

TEST(Input, TouchTappedBetweenFramesBeginsThenEnds) {
  Input in;
  in.TouchBegin(3, {10, 10});
  in.TouchEnd(3);
  // The same finger comes down again before its first touch was shown. The new touch waits until
  // the old one has had its Began and its Ended frame, and appears in the third.
  in.TouchBegin(3, {20, 20});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, (Vector2{20, 20}));
}

TEST(Input, Fire1MirrorsThePrimaryPointer) {
  struct Source {
    const char* name;
    void (*press)(Input&);
    void (*release)(Input&);
  };
  const Source sources[] = {
      {"mouse", [](Input& in) { in.SetMousePosition({5, 6}); in.SetMouseButton(0, true); },
       [](Input& in) { in.SetMouseButton(0, false); }},
      {"touch", [](Input& in) { in.TouchBegin(0, {5, 6}); }, [](Input& in) { in.TouchEnd(0); }},
      {"virtual button", [](Input& in) { in.SetButton("Fire1", true); }, [](Input& in) { in.SetButton("Fire1", false); }},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.name);
    // A new Input for each source, so that Fire1 can only be pressed by the source under test.
    Input in;
    s.press(in);
    in.BeginFrame();
    EXPECT_EQ(ButtonEdges(in, "Fire1"), kPressed);
    in.BeginFrame();
    EXPECT_EQ(ButtonEdges(in, "Fire1"), kHeld);
    s.release(in);
    in.BeginFrame();
    EXPECT_EQ(ButtonEdges(in, "Fire1"), kReleased);
  }
}

TEST(Input, FirstTouchActsAsTheMouse) {
  Input in;
  in.TouchBegin(0, {640, 360});
  in.TouchBegin(1, {10, 10});  // a second finger does not steal the pointer
  in.BeginFrame();
  EXPECT_EQ(PointerEdges(in), kPressed);
  EXPECT_EQ(in.mousePosition(), (Vector2{640, 360}));

  in.TouchMove(0, {700, 380});
  in.TouchMove(1, {20, 20});
  in.BeginFrame();
  EXPECT_EQ(in.mousePosition(), (Vector2{700, 380}));

  in.TouchEnd(0);
  in.BeginFrame();
  // The pointer is released although the second finger is still down; that finger does not take
  // over.
  EXPECT_EQ(PointerEdges(in), kReleased);
  // The ended finger is still listed in this frame, next to the one that stays down.
  EXPECT_EQ(in.touchCount(), 2);
}

TEST(Input, ScrollAddsUpWithinAFrameOnly) {
  Input in;
  in.AddScroll(1.5f);
  in.AddScroll(-0.5f);
  in.BeginFrame();
  // 1.5 and -0.5 add up to exactly 1 in float, so no tolerance is needed.
  EXPECT_EQ(in.mouseScrollDelta(), 1.0f);
  in.BeginFrame();
  EXPECT_EQ(in.mouseScrollDelta(), 0.0f);
}

TEST(Input, ResetForgetsStateAndQueuedEvents) {
  Input in;
  in.SetButton("Up", true);
  in.TouchBegin(0, {1, 1});
  in.BeginFrame();
  // Queued but not yet taken up by a frame, so Reset has to drop it along with the state already
  // visible.
  in.SetKey("A", true);
  in.Reset();
  in.BeginFrame();
  // Idle and not released: Reset drops the held button without reporting a release in the next
  // frame.
  EXPECT_EQ(ButtonEdges(in, "Up"), kIdle);
  EXPECT_FALSE(in.GetKey("A"));
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.GetButton("Fire1"));
}

}  // namespace
}  // namespace engine
