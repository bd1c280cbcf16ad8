// The close-up view `examine_mc`: 80 frames, frame 1 empty and shown only while hidden.
#include <algorithm>
#include <stdexcept>

#include "game/game_document.h"
#include "lib/Log.h"

namespace game {
namespace {

// Used both to sort the button above the pictures and to wire it, so the two cannot drift apart.
constexpr const char* kClose = "close1_btn";

}  // namespace

void GameDocument::buildCloseup() {
  rt::TimelineDef* view = library_->find(kCloseupSymbol);
  if (!view) throw std::runtime_error(std::string("content: the symbol \"") + kCloseupSymbol + "\" is missing");
  // Raises a short timeline to the full count but never cuts a longer one.
  view->frameCount = std::max(view->frameCount, kCloseupFrames);
  // Each room brings its close-up frames as a symbol of its own; they join the view here.
  const std::string prefix = std::string(kCloseupSymbol) + "+";
  for (const auto& [name, def] : library_->symbols()) {
    if (!name.starts_with(prefix)) continue;
    view->placements.insert(view->placements.end(), def->placements.begin(), def->placements.end());
  }
  // The close button stays above every room's pictures.
  std::stable_partition(view->placements.begin(), view->placements.end(),
                        [](const rt::Placement& p) { return p.design.name != kClose; });
  // Gives every frame a script that stops the clip and wires the close button, even where no room
  // supplies buttons of its own.
  for (int frame = 1; frame <= kCloseupFrames; ++frame) setCloseupFrame(frame, {});
}

// A frame outside the range is logged and changes nothing. Otherwise the buttons and extra are
// moved into the script, which keeps them and wires them again on each entry to the frame.
void GameDocument::setCloseupFrame(int frame, std::vector<CloseupButton> buttons, std::function<void(rt::Clip&)> extra) {
  rt::TimelineDef* view = library_->find(kCloseupSymbol);
  if (frame < 1 || frame > kCloseupFrames || !view) {
    lib::Log::error("setCloseupFrame: no close-up frame", frame);
    return;
  }
  view->setScript(frame, [this, buttons = std::move(buttons), extra = std::move(extra)](rt::Clip& c) {
    c.stop();
    // A missing button is logged and the rest are still wired.
    auto wireIn = [&c](const std::string& name, const std::string& handler, const Handler& fn) {
      if (rt::DisplayObject* o = c.getChildByName(name))
        o->addEventListener(rt::EventType::CLICK, handler, [fn](rt::Event&) { fn(); });
      else lib::Log::error("close-up frame", c.currentFrame(), "has no", name);
    };
    wireIn(kClose, "close1", [this] { closeCloseup(); });
    for (const auto& b : buttons) wireIn(b.button, b.handler, b.fn);
    // Runs last, so extra can adjust a frame whose buttons are already wired.
    if (extra) extra(c);
  });
}

void GameDocument::showCloseup(int frame) {
  examine_->setVisible(true);
  examine_->gotoAndStop(frame);
}

// Leaves the view on its current frame, unlike closeCloseup: after showCloseup(12) this keeps
// frame 12, while closing goes back to frame 1.
void GameDocument::hideCloseup() { examine_->setVisible(false); }

void GameDocument::closeCloseup() {
  examine_->setVisible(false);
  examine_->gotoAndStop(1);
}

}  // namespace game
