#pragma once
// The stage: design size 960 x 640, shown on the window's screen (stretched exactly to the
// window) in the space that views beside it leave; input enters here.
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/clip.h"
#include "runtime/timers.h"

namespace rt {

class Stage : public Container {
public:
  static constexpr double kDesignWidth = 960;
  static constexpr double kDesignHeight = 640;

  Stage();
  ~Stage() override;

  // Dialogs and other modal layers: always above everything added to the stage.
  Container& overlay() { return *overlay_; }
  // Views the device shows beside and over the app (ads): above the dialogs, in screen
  // units, the whole window as a 960 x 640 grid wherever the stage stands in it. The
  // topmost visible view here that listens for keys hears them before the stage does.
  Container& screen() { return *screen_; }

  // Keeps strips of the screen free along its top and bottom edges (screen units) for
  // views beside the stage; the stage is shown whole and undistorted in what is left.
  void setScreenStrips(double top, double bottom);
  // Where the stage stands on the screen (screen units) with strips kept free: scaled to
  // fit between them and centred across; the whole screen without strips. The one rule
  // of the stage's place, for the window, the renderer and the taps alike.
  static Rect viewportFor(double top, double bottom);
  Rect viewport() const { return viewport_; }
  // Stage units to screen units.
  Matrix stageToScreen() const;

  // The window shows the screen stretched exactly to its size.
  void setWindowSize(int w, int h);
  int windowWidth() const { return winW_; }
  int windowHeight() const { return winH_; }
  Point windowToStage(Point windowPoint) const;
  Point stageToWindow(Point stagePoint) const;

  int frameRate() const { return frameRate_; }
  void setFrameRate(int fps) { frameRate_ = fps > 0 ? fps : 24; }

  // The topmost visible, mouse-enabled object under a stage point (null: none).
  DisplayObject* hitTest(Point stagePoint) const;

  // Input. A click goes to the object pressed when it is also the one released on.
  void pointerDown(Point stagePoint);
  void pointerUp(Point stagePoint);
  void pointerMove(Point stagePoint);
  // Returns true when a listener prevented the key's default action.
  bool keyDown(Key key);
  void activate();
  void deactivate();
  bool active() const { return active_; }

  // One frame: playing clips advance, then enter-frame listeners run (docs/runtime.md gives
  // the whole order of a step).
  void tick();
  // Whether a tick would do anything: a clip on the stage plays or something listens for
  // enter-frame.
  bool needsFrames() const;

protected:
  std::size_t insertLimit() const override;

private:
  std::shared_ptr<Container> overlay_;
  std::shared_ptr<Container> screen_;
  Rect viewport_{0, 0, kDesignWidth, kDesignHeight};
  int winW_ = 960, winH_ = 640;
  int frameRate_ = 24;
  std::weak_ptr<DisplayObject> pressed_;
  std::weak_ptr<DisplayObject> hovered_;
  bool active_ = true;
};

// Drives a stage and its timers from a clock: frame ticks at the frame rate and
// timers in order, plus pollers (network, native bridges) on every step.
class Player {
public:
  Player(Stage& stage, Clock& clock);
  Stage& stage() { return stage_; }
  TimerQueue& timers() { return timers_; }
  const Clock& clock() const { return clock_; }
  void addPoller(std::function<void()> fn) { pollers_.push_back(std::move(fn)); }
  // Work that follows what is shown (a layout) without asking for frames: it runs at the end
  // of a step, and after each tick of an advance, only when the display changed since it
  // last ran. The id removes it.
  std::uint64_t addSettler(std::function<void()> fn);
  void removeSettler(std::uint64_t id);

  // Real clock: runs what is due now. Returns the time of the next thing due, -1 when
  // nothing is: no timer waits and no frame would change anything (an idle stage skips
  // its ticks).
  std::int64_t step();
  // Virtual clock: moves it forward by ms, running frame ticks and timers at their times.
  void advance(VirtualClock& clock, std::int64_t ms);
  std::int64_t frameCount() const { return frames_; }

private:
  std::int64_t frameTime(std::int64_t k) const;
  void poll();
  void settle();

  Stage& stage_;
  Clock& clock_;
  TimerQueue timers_;
  std::vector<std::function<void()>> pollers_;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> settlers_;
  std::uint64_t nextSettler_ = 1;
  std::uint64_t settledAt_ = 0;  // the display generation the settlers last saw
  std::int64_t frames_ = 0;
  std::int64_t start_;
};

}  // namespace rt
