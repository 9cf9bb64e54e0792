// Desktop controls: the names the game reads for SDL keys and the virtual buttons
// that keys stand in for. Used by the window's event feeder and its help overlay.
#pragma once

#include <SDL_keycode.h>

#include <span>
#include <string_view>

namespace app::window {

// The key's name as engine::Input spells it ("Escape", "Space", "A", "LeftArrow", "F1"); empty if unmapped.
std::string_view KeyName(SDL_Keycode key);

// The virtual button a key presses ("Up" for W and the up arrow); empty if none.
std::string_view VirtualButtonForKey(std::string_view keyName);

struct ControlHelp {
  std::string_view input;
  std::string_view action;
};
// Every desktop control with what it does, in the order the help overlay lists them.
std::span<const ControlHelp> ControlsHelp();

// Keys that toggle the help overlay.
bool IsHelpKey(std::string_view keyName);
// The names of the keys that toggle the help overlay.
std::span<const std::string_view> HelpKeys();
// A help key going down toggles the overlay, but a letter (the "H") typed while a text field takes
// text is for the field; F1 still opens the help there.
bool TogglesHelp(std::string_view keyName, bool textWanted);

}  // namespace app::window
