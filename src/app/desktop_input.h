#pragma once
// Window events to stage input: mouse and touch as taps, Escape as back, F1 as menu, focus
// as activation. One touch is one tap: the mouse events SDL makes from touches are skipped.
#include <SDL_events.h>

#include "runtime/stage.h"

namespace app {

class DesktopInput {
public:
  // The window's size in the coordinates its events use.
  DesktopInput(rt::Stage& stage, int windowWidth, int windowHeight);
  void handle(const SDL_Event& e);

  bool quit = false;     // the window closed, or back was left to its default
  bool exposed = false;  // the window needs its last frame shown again

private:
  enum class Pointer { Down, Up, Move };
  void pointer(Pointer what, double x, double y);

  rt::Stage& stage_;
  int winW_, winH_;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
};

}  // namespace app
