#include "app/window/sdl_input_feeder.h"

#include <gtest/gtest.h>

namespace app::window {
namespace {

constexpr engine::Vector2 kWindow{640, 360}, kPixels{1280, 720};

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
  EXPECT_EQ(input.GetTouch(0).position, (engine::Vector2{200, 600}));
  EXPECT_EQ(input.mousePosition(), (engine::Vector2{200, 600}));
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
