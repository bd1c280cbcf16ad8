#pragma once
// The key handler: the back key opens the quit dialog instead of leaving the app; the menu
// key shows and hides the performance monitor in debug builds.
#include <memory>

#include "runtime/events.h"

namespace lib {

class MovieMonitor;

class KeyboardManager {
public:
  static KeyboardManager& getInstance();

  // Listens for key presses on LibConsts::stage (once per stage).
  void initialize();
  // Drops the monitor (a new run starts from scratch).
  void reset();

  // The monitor of the menu key, made on its first press in a debug build.
  std::shared_ptr<MovieMonitor> mm;

private:
  KeyboardManager() = default;
  void onKeyDown(rt::Event& e);
};

}  // namespace lib
