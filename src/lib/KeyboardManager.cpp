/*
 * Subscribes one handler to key presses on the stage and reacts to two keys. Back suppresses the
 * default action and hands over to AneUtil::exitGame; Menu, in debug mode only, builds the monitor
 * on first use and then toggles it. LibConsts::stage has to be set before initialize, which
 * otherwise logs an error and listens to nothing.
 */
#include "lib/KeyboardManager.h"

#include "lib/AneUtil.h"
#include "lib/LibConsts.h"
#include "lib/Log.h"
#include "lib/MovieMonitor.h"
#include "runtime/stage.h"

namespace lib {
namespace {
constexpr const char* kListener = "KeyboardManager";
}

KeyboardManager& KeyboardManager::getInstance() {
  static KeyboardManager instance;
  return instance;
}

void KeyboardManager::initialize() {
  rt::Stage* stage = LibConsts::stage;
  if (!stage) {
    Log::error("KeyboardManager.initialize: no stage");
    return;
  }
  stage->addEventListener(rt::EventType::KEY_DOWN, kListener, [this](rt::Event& e) { onKeyDown(e); });
}

void KeyboardManager::reset() {
  // Detached from the display list first, since dropping mm alone would not take the monitor off
  // its parent.
  if (mm && mm->parent()) mm->parent()->removeChild(mm.get());
  mm.reset();
}

void KeyboardManager::onKeyDown(rt::Event& e) {
  if (e.key == rt::Key::Back) {
    trace("onKeyDown");
    // The app stays: the player decides in the quit dialog.
    e.preventDefault();
    AneUtil::exitGame();
    return;
  }
  auto* stage = dynamic_cast<rt::Container*>(e.currentTarget);
  if (e.key == rt::Key::Menu && LibConsts::isDebug && stage) {
    if (!mm) {
      mm = std::make_shared<MovieMonitor>();
      // Starts hidden so that the toggle below turns the first press into a show.
      mm->setVisible(false);
      stage->addChild(mm);
    }
    mm->setVisible(!mm->visible());
    // On top of everything the game added since.
    if (mm->visible()) stage->addChild(mm);
  }
}

}  // namespace lib
