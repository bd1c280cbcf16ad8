/*
 * Translates each SDL event into calls on the stage or into the quit and exposed flags, which the
 * main loop reads after handing its events over. Mouse and finger presses meet in one helper that
 * maps window coordinates to stage coordinates. The window size kept here must follow every
 * resize, since finger positions are scaled by it.
 */
#include "app/desktop_input.h"

namespace app {

DesktopInput::DesktopInput(rt::Stage& stage, int windowWidth, int windowHeight)
    : stage_(stage), winW_(windowWidth), winH_(windowHeight) {
  stage_.setWindowSize(winW_, winH_);
}

void DesktopInput::pointer(Pointer what, double x, double y) {
  rt::Point p = stage_.windowToStage({x, y});
  switch (what) {
    case Pointer::Down: stage_.pointerDown(p); break;
    case Pointer::Up: stage_.pointerUp(p); break;
    case Pointer::Move: stage_.pointerMove(p); break;
  }
}

void DesktopInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          winW_ = e.window.data1, winH_ = e.window.data2;
          stage_.setWindowSize(winW_, winH_);
          break;
        case SDL_WINDOWEVENT_EXPOSED: exposed = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (stage_.active()) stage_.deactivate();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (!stage_.active()) stage_.activate();
          break;
        case SDL_WINDOWEVENT_CLOSE: quit = true; break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Only the left button taps; leaving here also drops the release of any other button, so the
      // stage gets no unmatched Up from it.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointer(e.type == SDL_MOUSEBUTTONDOWN ? Pointer::Down : Pointer::Up, e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) pointer(Pointer::Move, e.motion.x, e.motion.y);
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_) break;  // one finger taps at a time
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      // SDL reports touches as fractions of the window: x 0.5 in a 960 wide window becomes 480.
      pointer(Pointer::Down, e.tfinger.x * winW_, e.tfinger.y * winH_);
      break;
    case SDL_FINGERUP:
      // Lifting a second finger must not end the first one's tap.
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      pointer(Pointer::Up, e.tfinger.x * winW_, e.tfinger.y * winH_);
      break;
    case SDL_KEYDOWN:
      // A held Escape could otherwise close something with its first press and quit with a repeat.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        if (!stage_.keyDown(rt::Key::Back)) quit = true;  // nothing took it: back leaves the game
      } else if (e.key.keysym.sym == SDLK_F1 || e.key.keysym.sym == SDLK_MENU) {
        stage_.keyDown(rt::Key::Menu);
      }
      break;
    default: break;
  }
}

}  // namespace app
