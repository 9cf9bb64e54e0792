/*
 * Checks the steps from an SDL keycode to a key name and from that name to a virtual button, then
 * the help list and the keys that open it. The first test is table-driven and looks up the button
 * by the row's expected name, not by what KeyName returned, so a fault in one step does not also
 * fail the other.
 */
#include "app/window/key_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace app::window {
namespace {

struct KeyCase {
  SDL_Keycode key;
  std::string_view name;
  std::string_view button;
};

TEST(KeyMap, DesktopKeysNameTheGameControls) {
  // Return and keypad Enter share the name "Return", so one button entry serves both. Escape, F1
  // and 7 have names but no button, which must give an empty string.
  const KeyCase cases[] = {
      {SDLK_UP, "UpArrow", "Up"},       {SDLK_w, "W", "Up"},          {SDLK_s, "S", "Down"},
      {SDLK_LEFT, "LeftArrow", "Left"}, {SDLK_d, "D", "Right"},       {SDLK_SPACE, "Space", "Fire_Press"},
      {SDLK_q, "Q", "Lock_Left"},       {SDLK_e, "E", "Lock_Right"},  {SDLK_x, "X", "Lock_Off"},
      {SDLK_TAB, "Tab", "List"},        {SDLK_p, "P", "Pause"},       {SDLK_r, "R", "Reset"},
      {SDLK_RETURN, "Return", "Fire_Press"}, {SDLK_BACKSPACE, "Backspace", "Destruct"},
      {SDLK_ESCAPE, "Escape", ""},      {SDLK_F1, "F1", ""},          {SDLK_7, "Alpha7", ""},
      {SDLK_KP_ENTER, "Return", "Fire_Press"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyName(c.key), c.name) << c.name;
    EXPECT_EQ(VirtualButtonForKey(c.name), c.button) << c.name;
  }
}

TEST(KeyMap, UnknownKeysMapToNothing) {
  EXPECT_EQ(KeyName(SDLK_PRINTSCREEN), "");
  EXPECT_EQ(VirtualButtonForKey(""), "");
  EXPECT_EQ(VirtualButtonForKey("F5"), "");
}

TEST(KeyMap, HelpListsEveryControlOnce) {
  std::set<std::string_view> inputs;
  for (const auto& c : ControlsHelp()) {
    EXPECT_FALSE(c.action.empty());
    // The second member of insert's result is false for an input already in the set, so a control
    // listed twice fails here.
    EXPECT_TRUE(inputs.insert(c.input).second) << c.input;
  }
  EXPECT_TRUE(IsHelpKey("F1"));
  EXPECT_TRUE(IsHelpKey("H"));
  EXPECT_FALSE(IsHelpKey("Escape"));
}

TEST(KeyMap, TheHelpLetterIsForATextFieldThatTakesTextButF1StillOpensTheHelp) {
  struct Case {
    const char* key;
    bool textWanted, toggles;
  };
  for (const Case c : {Case{"H", false, true}, Case{"H", true, false}, Case{"F1", true, true}, Case{"A", false, false}})
    EXPECT_EQ(TogglesHelp(c.key, c.textWanted), c.toggles) << c.key << " text wanted " << c.textWanted;
}

}  // namespace
}  // namespace app::window
