#include "app/window/sdl_input_feeder.h"

#include <string>

#include "app/window/key_map.h"
#include "platform/ui/ui_system.h"

namespace app::window {

engine::Vector2 SdlInputFeeder::ToPixels(float x, float y, engine::Vector2 windowSize, engine::Vector2 pixelSize) const {
  const float sx = windowSize.x > 0 ? pixelSize.x / windowSize.x : 1;
  const float sy = windowSize.y > 0 ? pixelSize.y / windowSize.y : 1;
  // SDL counts rows from the top; the game from the bottom.
  return {x * sx, pixelSize.y - y * sy};
}

WindowRequest SdlInputFeeder::Handle(const SDL_Event& e, engine::Vector2 windowSize, engine::Vector2 pixelSize) {
  switch (e.type) {
    case SDL_QUIT: return WindowRequest::Quit;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return HandleKey(e.key);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches already arrive as finger events; SDL's mouse copies of them would count twice.
      if (e.button.which != SDL_TOUCH_MOUSEID)
        HandleMouseButton(e.button, ToPixels(float(e.button.x), float(e.button.y), windowSize, pixelSize));
      return WindowRequest::None;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        HandleMouseMotion(ToPixels(float(e.motion.x), float(e.motion.y), windowSize, pixelSize));
      return WindowRequest::None;
    case SDL_TEXTINPUT: input_.AddText(e.text.text); return WindowRequest::None;
    case SDL_MOUSEWHEEL:
      if (e.wheel.y != 0) {
        input_.AddScroll(float(e.wheel.y));
        input_.SetButton("Zoom_Press", true);
        input_.SetButton("Zoom_Press", false);
      }
      return WindowRequest::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come normalised to the window.
      const engine::Vector2 pos{e.tfinger.x * pixelSize.x, (1 - e.tfinger.y) * pixelSize.y};
      const int id = static_cast<int>(e.tfinger.fingerId % kMouseFinger);
      if (e.type == SDL_FINGERDOWN) input_.TouchBegin(id, pos);
      else if (e.type == SDL_FINGERMOTION) input_.TouchMove(id, pos);
      else input_.TouchEnd(id);
      return WindowRequest::None;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while away would otherwise stay held.
        input_.Reset();
        leftHeld_ = false;
      }
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return WindowRequest::Resized;
      return WindowRequest::None;
    default: return WindowRequest::None;
  }
}

WindowRequest SdlInputFeeder::HandleKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return WindowRequest::None;
  const std::string_view name = KeyName(key.keysym.sym);
  if (name.empty()) return WindowRequest::None;
  const bool down = key.type == SDL_KEYDOWN;
  input_.SetKey(name, down);
  // A modal popup takes the keys as it takes the touches: its question is answered before R restarts
  // or P pauses what it covers. A release always goes through, so nothing stays held.
  if (const auto button = VirtualButtonForKey(name); !button.empty() && !(down && engine::UISystem::CoveredByModal(nullptr)))
    input_.SetButton(button, down);
  return down && TogglesHelp(name, input_.textWanted()) ? WindowRequest::ToggleHelp : WindowRequest::None;
}

void SdlInputFeeder::HandleMouseButton(const SDL_MouseButtonEvent& b, engine::Vector2 pos) {
  const bool down = b.type == SDL_MOUSEBUTTONDOWN;
  input_.SetMousePosition(pos);
  if (b.button == SDL_BUTTON_LEFT) {
    // The left button is a finger: the on-screen controls and open-screen taps and drags take it
    // on the same path as a touch screen's.
    input_.SetMouseButton(0, down);
    if (down) input_.TouchBegin(kMouseFinger, pos);
    else input_.TouchEnd(kMouseFinger);
    leftHeld_ = down;
  } else if (b.button == SDL_BUTTON_RIGHT) {
    input_.SetMouseButton(1, down);
    input_.SetButton("Aim_Press", down);
  } else if (b.button == SDL_BUTTON_MIDDLE) {
    input_.SetMouseButton(2, down);
  }
}

void SdlInputFeeder::HandleMouseMotion(engine::Vector2 pos) {
  input_.SetMousePosition(pos);
  if (leftHeld_) input_.TouchMove(kMouseFinger, pos);
}

}  // namespace app::window
