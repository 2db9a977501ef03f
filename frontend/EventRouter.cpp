/*
 * Translates one SDL event at a time into input events appended to a list, or into flags for the
 * window. Mouse and touch share a single pointer: whichever presses first owns it until its
 * release, and the other is ignored meanwhile. That ownership is the only state kept between
 * calls, so events must be handed over in the order they arrived.
 */
#include "frontend/EventRouter.h"

#include <SDL.h>

namespace ss {

// Only a move directly after another move is merged: three in a row leave one, at the last
// position, while a press between two moves keeps both, so the press stays in its place on the
// path.
void EventRouter::Pointer(InputEvent::Kind kind, Vec2 p, std::vector<InputEvent>& out) {
  if (kind == InputEvent::Kind::PointerMove && !out.empty() && out.back().kind == InputEvent::Kind::PointerMove) {
    out.back().position = p;
    return;
  }
  out.push_back({kind, p, {}});
}

void EventRouter::Handle(const SDL_Event& e, const PointerMapping& map, std::vector<InputEvent>& out, WindowActions& actions) {
  using K = InputEvent::Kind;
  switch (e.type) {
    case SDL_QUIT:
      actions.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) actions.focus = false;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) actions.focus = true;
#ifdef __EMSCRIPTEN__
      // A browser tab that is hidden (another tab, the home screen) pauses like focus loss.
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN) actions.focus = false;
      if (e.window.event == SDL_WINDOWEVENT_SHOWN) actions.focus = true;
#endif
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // A press is refused while a finger is down, and a finger while the button is held, so
      // finger_ and mouseHeld_ are never both set.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseHeld_) break;  // a repeat of what we already sent
      mouseHeld_ = down;
      Pointer(down ? K::PointerDown : K::PointerUp, map.FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), out);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
      Pointer(K::PointerMove, map.FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), out);
      break;
    case SDL_FINGERDOWN:
      if (finger_ || mouseHeld_) break;
      finger_ = e.tfinger.fingerId;
      Pointer(K::PointerDown, map.FromNormalised(e.tfinger.x, e.tfinger.y), out);
      break;
    case SDL_FINGERMOTION:
      // Needs the owning finger to be down, unlike mouse moves, which are passed on with no button
      // held too.
      if (finger_ && *finger_ == e.tfinger.fingerId) Pointer(K::PointerMove, map.FromNormalised(e.tfinger.x, e.tfinger.y), out);
      break;
    case SDL_FINGERUP:
      // Another finger lifting must not end the press; only the owner's release frees the pointer.
      if (!finger_ || *finger_ != e.tfinger.fingerId) break;
      finger_.reset();
      Pointer(K::PointerUp, map.FromNormalised(e.tfinger.x, e.tfinger.y), out);
      break;
    case SDL_TEXTINPUT:
      out.push_back({K::Text, {}, e.text.text});
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = e.key.keysym.sym;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      // Tested before plain Enter, so Alt+Enter does not also reach the game as Enter. Repeats are
      // swallowed here, or holding the key would keep flipping the window.
      if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt)) {
        if (!e.key.repeat) actions.toggleFullscreen = true;
      } else if (key == SDLK_BACKSPACE) {
        out.push_back({K::Backspace, {}, {}});  // held down, it keeps deleting
      } else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !e.key.repeat) {
        out.push_back({K::Enter, {}, {}});
      } else if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !e.key.repeat) {
        out.push_back({K::Escape, {}, {}});
      } else if (key == SDLK_TAB) {
        // Tab and the arrows act on key repeats too, so holding one keeps moving the focus.
        out.push_back({(e.key.keysym.mod & KMOD_SHIFT) ? K::FocusPrevious : K::FocusNext, {}, {}});
      } else if (key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT) {
        out.push_back({key == SDLK_UP ? K::FocusUp : key == SDLK_DOWN ? K::FocusDown : key == SDLK_LEFT ? K::FocusLeft : K::FocusRight, {}, {}});
      } else if (key == SDLK_SPACE && !e.key.repeat) {
        out.push_back({K::Activate, {}, {}});  // a field being typed into takes the space as text
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace ss
