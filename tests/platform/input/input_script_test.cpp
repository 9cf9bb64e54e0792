/*
 * Checks that a text of timed lines parses into an InputScript, that bad text gives an error
 * naming source and line, and that the events reach an Input when they are due. Parse works on
 * text and Load on a file; both return a variant holding either the script or the error. In the
 * playback tests FeedUntil hands over the events due up to a time, and BeginFrame then makes them
 * visible to the queries. That pair is called once per frame, with times that only grow.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// For texts that must parse. ADD_FAILURE logs the message but does not stop the function, so on an
// error std::get then throws and ends the test; ASSERT macros cannot be used in a function that
// returns a value.
InputScript ParseOk(std::string_view text) {
  auto result = InputScript::Parse(text, "input.txt");
  if (auto* error = std::get_if<InputScriptError>(&result)) ADD_FAILURE() << error->message;
  return std::get<InputScript>(std::move(result));
}

TEST(InputScript, AcceptsEveryVerbWithCommentsAndBlankLines) {
  // Besides the verbs this covers a comment behind an event, a tab as separator, a Windows line
  // end, a line of spaces, two events at the same time and a last line without a line end.
  const auto result = InputScript::Parse(
      "# warm-up\n"
      "\n"
      "0.5  down Up            # held\n"
      "1\tup Up\r\n"
      "2.0 tap Fire_Press\n"
      "3.0 touch 640 360\n"
      "3.2 move 700.5 -3\n"
      "3.4 release\n"
      "   \n"
      "4 keydown LeftArrow\n"
      "4 keyup LeftArrow\n"
      "4.5 scroll -1.5\n"
      "4.6 text 10.0.0.2:7777\n"
      "5.0 key Escape",
      "input.txt");
  // The error is only fetched when the check fails, so std::get does not throw on success.
  EXPECT_TRUE(std::holds_alternative<InputScript>(result))
      << std::get<InputScriptError>(result).message;
}

TEST(InputScript, BadLinesNameTheFileAndLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"0 jump Up", 1, "input.txt:1: unknown verb 'jump'"},
      {"# comment\n\n1 down", 3, "input.txt:3: 'down' needs NAME"},
      {"1 touch 5", 1, "input.txt:1: 'touch' needs X Y"},
      {"1 release now", 1, "input.txt:1: unexpected argument 'now'"},
      {"1 tap A B", 1, "input.txt:1: unexpected argument 'B'"},
      {"1 move 5 y", 1, "input.txt:1: 'y' is not a number"},
      {"1 scroll 1e60", 1, "input.txt:1: '1e60' is not a number"},
      {"soon down Up", 1, "input.txt:1: time 'soon' is not a number"},
      {"nan down Up", 1, "input.txt:1: time 'nan' is not a number"},
      {"-1 down Up", 1, "input.txt:1: negative time -1"},
      {"2 down Up\n1 up Up", 2, "input.txt:2: time 1 goes back before the previous event"},
      {"2", 1, "input.txt:1: missing verb after the time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = InputScript::Parse(c.text, "input.txt");
    // Has to stop the test on failure, because the std::get below would throw if a script came
    // back.
    ASSERT_TRUE(std::holds_alternative<InputScriptError>(result));
    const auto& error = std::get<InputScriptError>(result);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.message, c.message);
  }
}

TEST(InputScript, FeedsEventsWhenTheirTimeHasCome) {
  InputScript script = ParseOk(
      "0.5 down Up\n"
      "1.0 up Up\n"
      "2.0 tap Fire_Press\n"
      "3.0 touch 640 360\n"
      "3.2 move 700 380\n"
      "3.4 release\n"
      "4.0 text 10.0.0.2:7777\n"
      "5.0 key Escape\n");
  Input in;
  const auto frameAt = [&](double now) {
    script.FeedUntil(now, in);
    in.BeginFrame();
  };

  frameAt(0.4);
  EXPECT_FALSE(in.GetButton("Up"));
  // An event is due as soon as the time equals its own, not only after it.
  frameAt(0.5);
  EXPECT_TRUE(in.GetButtonDown("Up"));
  frameAt(0.9);
  EXPECT_TRUE(in.GetButton("Up"));
  frameAt(1.0);
  EXPECT_TRUE(in.GetButtonUp("Up"));

  // The tap was written for 2.0 and arrives late, yet it still shows one frame down and the next
  // one up.
  frameAt(2.1);
  EXPECT_TRUE(in.GetButtonDown("Fire_Press"));
  frameAt(2.2);
  EXPECT_TRUE(in.GetButtonUp("Fire_Press"));

  // A touch also acts as the pointer, so it presses Fire1 and sets the mouse position.
  frameAt(3.0);
  EXPECT_TRUE(in.GetButtonDown("Fire1"));
  EXPECT_EQ(in.mousePosition(), (Vector2{640, 360}));
  frameAt(3.2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.mousePosition(), (Vector2{700, 380}));
  frameAt(3.4);
  EXPECT_TRUE(in.GetButtonUp("Fire1"));
  // Typed text shows for its frame only.
  frameAt(4.0);
  EXPECT_EQ(in.inputString(), "10.0.0.2:7777");
  frameAt(4.1);
  EXPECT_EQ(in.inputString(), "");
  // The key line at 5.0 has not been fed yet.
  EXPECT_FALSE(script.finished());

  // A long frame delivers everything due at once; the key still shows as a press.
  frameAt(100);
  EXPECT_TRUE(in.backKeyDown());
  // Finished means that all events are handed over. The key's release still waits in the Input and
  // only shows in the next frame.
  EXPECT_TRUE(script.finished());
  frameAt(100.1);
  EXPECT_TRUE(in.GetKeyUp("Escape"));
}

TEST(InputScript, LoadReportsAMissingFileByPath) {
  const auto result = InputScript::Load("/nonexistent/input.txt");
  ASSERT_TRUE(std::holds_alternative<InputScriptError>(result));
  EXPECT_NE(std::get<InputScriptError>(result).message.find("/nonexistent/input.txt"), std::string::npos);
}

TEST(InputScript, LoadReportsErrorsWithThePath) {
  // The process id keeps test runs going on at the same time from writing to the same file.
  const auto path = std::filesystem::temp_directory_path() / ("veltro_input_" + std::to_string(::getpid()) + ".txt");
  // The unnamed stream is closed at the end of the statement, so the text is on disk before Load
  // reads it.
  std::ofstream(path) << "0 down Up\n1 fly\n";
  const auto result = InputScript::Load(path.string());
  // Removed before the assertions, so that a failing one does not leave the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(std::holds_alternative<InputScriptError>(result));
  EXPECT_EQ(std::get<InputScriptError>(result).message, path.string() + ":2: unknown verb 'fly'");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A finger number after touch, move and release keeps several fingers apart; without one it is 0.
TEST(InputScript, FingerNumbersKeepSeveralFingersApart) {
  InputScript script = std::get<InputScript>(InputScript::Parse(
      "0 touch 100 100\n"
      "0 touch 900 100 3\n"
      "1 move 950 120 3\n"
      "2 release 3\n",
      "input.txt"));
  Input in;
  script.FeedUntil(0, in);
  in.BeginFrame();
  // Both touches are due at time 0 and begin in the same frame. GetTouch takes a place in the
  // list, not a finger number: finger 3 stands at index 1.
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  EXPECT_EQ(in.GetTouch(1).fingerId, 3);
  script.FeedUntil(1, in);
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(1).position, (Vector2{950, 120}));
  EXPECT_EQ(in.GetTouch(0).position, (Vector2{100, 100}));
  script.FeedUntil(2, in);
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);

  // In turn: a finger that is not a number, one too high, one below zero, and an argument too
  // many.
  for (const char* bad : {"0 release x", "0 touch 1 2 10", "0 move 1 2 -1", "0 touch 1 2 3 4"})
    EXPECT_TRUE(std::holds_alternative<InputScriptError>(InputScript::Parse(bad, "input.txt"))) << bad;
}

}  // namespace
}  // namespace engine
