/*
 * Builds SDL events by hand, without a window, passes them through the feeder and reads the
 * outcome from engine::Input. What the events bring is read after BeginFrame has made it the
 * frame's state, whereas the feeder's return value, a request to the window, is checked at once.
 * Positions come in from the top, as window units or fractions, and go out as pixels from the
 * bottom.
 */
#include "app/window/sdl_input_feeder.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/popup_stack.h"

namespace app::window {
namespace {

// Two pixels to each window unit, so a position left unscaled would fail the checks.
constexpr engine::Vector2 kWindow{640, 360}, kPixels{1280, 720};

// SDL_Event is a union, so the coordinates must go into the member that matches the type: motion
// for moves, button for presses and releases.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// The left button is a finger like any other: the buttons it presses come from the touch router.
TEST(SdlInputFeeder, LeftButtonIsPointerAndFingerWithYFlipped) {
  engine::Input input;
  SdlInputFeeder feeder(input);
  feeder.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60), kWindow, kPixels);
  input.BeginFrame();
  EXPECT_TRUE(input.GetButtonDown("Fire1"));
  EXPECT_FALSE(input.GetButton("Target_Area_Press"));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, SdlInputFeeder::kMouseFinger);
  // x is 100 * 2 = 200; y is 720 - 60 * 2 = 600.
  EXPECT_EQ(input.GetTouch(0).position, (engine::Vector2{200, 600}));
  EXPECT_EQ(input.mousePosition(), (engine::Vector2{200, 600}));
  // Move and release fall in the same frame. The touch is still listed for that frame, as Ended,
  // at the last position: 110 * 2 = 220.
  feeder.Handle(Mouse(SDL_MOUSEMOTION, 0, 110, 60), kWindow, kPixels);
  feeder.Handle(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 60), kWindow, kPixels);
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).position, (engine::Vector2{220, 600}));
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_TRUE(input.GetButtonUp("Fire1"));
}

TEST(SdlInputFeeder, KeysPressTheirButtonsAndHelpKeyAsksForTheOverlay) {
  engine::Input input;
  SdlInputFeeder feeder(input);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  EXPECT_EQ(feeder.Handle(e, kWindow, kPixels), WindowRequest::None);
  e.key.keysym.sym = SDLK_F1;
  EXPECT_EQ(feeder.Handle(e, kWindow, kPixels), WindowRequest::ToggleHelp);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown("A"));
  EXPECT_TRUE(input.GetButtonDown("Left"));
}

// A modal question takes the keys as it takes touches: R does not restart the battle beneath it.
TEST(SdlInputFeeder, KeysPressNoButtonWhileAModalPopupIsOpen) {
  engine::Log::SetEcho(false);
  auto engine = std::make_unique<engine::Engine>();
  engine::Input input;
  SdlInputFeeder feeder(input);
  // Gives each key event a frame of its own, so the pressed and released states can be read
  // straight after the call.
  auto key = [&](Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = e.key.type = type;
    e.key.keysym.sym = sym;
    feeder.Handle(e, kWindow, kPixels);
    input.BeginFrame();
  };
  key(SDL_KEYDOWN, SDLK_w);  // driving on when the question opens
  engine::GameObject* dialog = engine::GameObject::Create("Question");
  // Kept inactive while the panel is added, so that modal is already true when the dialog comes
  // on.
  dialog->SetActive(false);
  dialog->AddComponent<engine::PopupPanel>()->modal = true;
  dialog->SetActive(true);

  key(SDL_KEYDOWN, SDLK_r);
  EXPECT_TRUE(input.GetKeyDown("R")) << "the dialog still reads its keys";
  EXPECT_FALSE(input.GetButton("Reset"));
  key(SDL_KEYUP, SDLK_w);
  EXPECT_FALSE(input.GetButton("Up")) << "a key let go under the dialog lets its button go";
  // R has to be let go first, or the next key down would not be a new press for GetButtonDown.
  key(SDL_KEYUP, SDLK_r);

  dialog->SetActive(false);
  key(SDL_KEYDOWN, SDLK_r);
  EXPECT_TRUE(input.GetButtonDown("Reset"));
  engine.reset();
}

TEST(SdlInputFeeder, TypedTextIsTheFramesInputString) {
  engine::Input input;
  SdlInputFeeder feeder(input);
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, "10.0", sizeof e.text.text);
  feeder.Handle(e, kWindow, kPixels);
  SDL_strlcpy(e.text.text, ".0.2", sizeof e.text.text);
  feeder.Handle(e, kWindow, kPixels);
  input.BeginFrame();
  EXPECT_EQ(input.inputString(), "10.0.0.2");
  input.BeginFrame();
  EXPECT_EQ(input.inputString(), "");
}

// While a text field takes text, "H" is a letter for it; F1 still asks for the help.
TEST(SdlInputFeeder, TheHelpLetterIsTypedWhileATextFieldTakesText) {
  engine::Input input;
  SdlInputFeeder feeder(input);
  SDL_Event e{};
  e.type = e.key.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_h;
  // The wish for text takes effect with the next BeginFrame and lasts one frame, so a field has to
  // repeat it every frame to keep the letter.
  input.WantText();
  input.BeginFrame();
  EXPECT_EQ(feeder.Handle(e, kWindow, kPixels), WindowRequest::None);
  e.key.keysym.sym = SDLK_F1;
  EXPECT_EQ(feeder.Handle(e, kWindow, kPixels), WindowRequest::ToggleHelp);
  input.BeginFrame();  // the field did not ask again
  e.key.keysym.sym = SDLK_h;
  EXPECT_EQ(feeder.Handle(e, kWindow, kPixels), WindowRequest::ToggleHelp);
}

TEST(SdlInputFeeder, FingerPositionsAreScaledToPixelsFromTheBottom) {
  engine::Input input;
  SdlInputFeeder feeder(input);
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 3;
  // SDL gives finger positions as fractions of the window, so the pixel size alone matters: 0.25 *
  // 1280 = 320, and 720 - 0.25 * 720 = 540.
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  feeder.Handle(e, kWindow, kPixels);
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(0).position, (engine::Vector2{320, 540}));
}

}  // namespace
}  // namespace app::window
