/*
 * Translates an SDL key code into a key name, then a key name into a virtual button or a help
 * toggle. KeyName comes first in the chain: its result is the string that VirtualButtonForKey,
 * IsHelpKey and TogglesHelp compare, so spellings must agree exactly across the tables. An
 * unmapped key or name gives an empty view. The tables are static constants, so returned views and
 * spans stay valid.
 */
#include "app/window/key_map.h"

#include <array>
#include <utility>

namespace app::window {
namespace {

struct NamedKey {
  SDL_Keycode key;
  std::string_view name;
};

// SDLK_AC_BACK and keypad Enter borrow the names of Escape and Return, so past this table they
// cannot be told apart.
constexpr std::array kNamedKeys{
    NamedKey{SDLK_ESCAPE, "Escape"},    NamedKey{SDLK_SPACE, "Space"},      NamedKey{SDLK_TAB, "Tab"},
    NamedKey{SDLK_RETURN, "Return"},    NamedKey{SDLK_BACKSPACE, "Backspace"}, NamedKey{SDLK_UP, "UpArrow"},
    NamedKey{SDLK_DOWN, "DownArrow"},   NamedKey{SDLK_LEFT, "LeftArrow"},   NamedKey{SDLK_RIGHT, "RightArrow"},
    NamedKey{SDLK_LSHIFT, "LeftShift"}, NamedKey{SDLK_RSHIFT, "RightShift"}, NamedKey{SDLK_LCTRL, "LeftControl"},
    NamedKey{SDLK_RCTRL, "RightControl"}, NamedKey{SDLK_AC_BACK, "Escape"}, NamedKey{SDLK_KP_ENTER, "Return"},
};

// The 17 must follow the entries: a larger count would leave empty pairs at the end, which an
// empty name would match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kButtonForKey{{
    {"UpArrow", "Up"},      {"W", "Up"},           {"DownArrow", "Down"}, {"S", "Down"},
    {"LeftArrow", "Left"},  {"A", "Left"},         {"RightArrow", "Right"}, {"D", "Right"},
    {"Space", "Fire_Press"}, {"Q", "Lock_Left"},   {"E", "Lock_Right"},   {"X", "Lock_Off"},
    {"Tab", "List"},        {"P", "Pause"},        {"R", "Reset"},        {"Return", "Fire_Press"},
    {"Backspace", "Destruct"},
}};

// Display text only: a change to kButtonForKey or kHelpKeys has to be repeated here by hand.
constexpr std::array kHelp{
    ControlHelp{"Arrows / W A S D", "drive (Up, Down, Left, Right)"},
    ControlHelp{"Space / Return", "fire; a dialog's default answer"},
    ControlHelp{"Right mouse (hold)", "aim through the gun sight"},
    ControlHelp{"Left click", "pick a target / shoot the golf ball (drag)"},
    ControlHelp{"Left drag", "turn the camera"},
    ControlHelp{"Mouse wheel", "zoom"},
    ControlHelp{"Q / E / X", "lock target left / right / off"},
    ControlHelp{"Tab", "tank list"},
    ControlHelp{"P", "pause"},
    ControlHelp{"R", "restart"},
    ControlHelp{"N", "the result at once, at the mission's end"},
    ControlHelp{"M", "back to the menu from the result"},
    ControlHelp{"Backspace", "self-destruct"},
    ControlHelp{"Escape", "back / quit the battle"},
    ControlHelp{"F1 / H", "this help"},
};

// Letter, digit and function-key names follow from the key code itself.
constexpr std::array<std::string_view, 26> kLetters{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::array<std::string_view, 10> kDigits{"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                                   "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
constexpr std::array<std::string_view, 12> kFunctionKeys{"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                         "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

// The subtractions rely on SDL numbering each range without gaps: SDLK_c - SDLK_a is 2, which
// picks "C". Keypad digits have codes of their own and come back empty.
std::string_view KeyName(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return kLetters[static_cast<std::size_t>(key - SDLK_a)];
  if (key >= SDLK_0 && key <= SDLK_9) return kDigits[static_cast<std::size_t>(key - SDLK_0)];
  if (key >= SDLK_F1 && key <= SDLK_F12) return kFunctionKeys[static_cast<std::size_t>(key - SDLK_F1)];
  for (const auto& k : kNamedKeys)
    if (k.key == key) return k.name;
  return {};
}

std::string_view VirtualButtonForKey(std::string_view keyName) {
  for (const auto& [k, button] : kButtonForKey)
    if (k == keyName) return button;
  return {};
}

std::span<const ControlHelp> ControlsHelp() { return kHelp; }

std::span<const std::string_view> HelpKeys() {
  // Static, because the returned span only points at the array and would dangle if it were an
  // ordinary local.
  static constexpr std::array<std::string_view, 2> kHelpKeys{"F1", "H"};
  return kHelpKeys;
}

bool IsHelpKey(std::string_view keyName) {
  for (std::string_view k : HelpKeys())
    if (k == keyName) return true;
  return false;
}

// Name length separates typed characters from other keys: "H" has size 1 and is held back, "F1"
// has size 2 and passes.
bool TogglesHelp(std::string_view keyName, bool textWanted) {
  return IsHelpKey(keyName) && !(textWanted && keyName.size() == 1);
}

}  // namespace app::window
