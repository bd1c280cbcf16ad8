// The shell's screens: their frame labels, frame scripts and button handlers.
#include <stdexcept>

#include "game/game_document.h"
#include "game/library_calls.h"
#include "lib/Delay.h"
#include "lib/LibConsts.h"
#include "lib/ShareUtil.h"

namespace game {
namespace {

// The shell screens' labels and the frames that carry them; the data must agree.
struct ShellLabel {
  // The name is looked up with frameOfLabel at start-up, and the same string is what the button
  // handlers pass to gotoAndStop.
  const char* label;
  int frame;
};
// This table only checks the timeline; it adds no label. Moving a screen means changing its number
// here and in the matching setScript call of buildShellFrames, since the scripts are bound to
// frame numbers and not to labels.
const ShellLabel kShellLabels[] = {{"mm", 5},   {"options", 6}, {"htp", 7},     {"lvls", 9},
                                   {"wts", 10}, {"end", 12},    {"rate", 149}, {"tut_1", 669}};

// A frame with one more-games button that nothing leads to.
const int kBonusFrames[] = {114, 274, 534};

// Gives the plain number without padding, so level 7 becomes the suffix "7" in "xlevel_btn7" and
// "testLevel7".
std::string n(int i) { return std::to_string(i); }

}  // namespace

// Checks the shell labels before it touches the timeline and throws at the first one that is
// absent or misplaced, so no script is set on content that disagrees. The scripts capture this and
// run later, when their frame does.
void GameDocument::buildShellFrames() {
  rt::TimelineDef& def = timeline();
  for (const auto& [label, frame] : kShellLabels) {
    if (def.frameOfLabel(label) != frame)
      throw std::runtime_error(std::string("content: the label \"") + label + "\" must stand on frame " + n(frame));
  }
  // Room labels are written rather than checked, so a label already present under the same name
  // takes the frame from the room table.
  for (const RoomTable& room : roomTables()) def.labels[room.label()] = room.entryFrame;

  def.setScript(1, [this](rt::Clip& c) {
    c.stop();
    setHud(Hud::Hidden);
    // The delayed call can come due after the document is gone. The weak pointer does not prolong
    // the token's life, and a failed lock skips the call before this is used.
    std::weak_ptr<bool> alive = alive_;
    lib::Delay::doIt(lib::LibConsts::SPLASH_TIME, [this, alive] {
      if (alive.lock()) asdasdasd();
    });
  });
  def.setScript(5, [this](rt::Clip&) { enterMainMenu(); });
  def.setScript(6, [this](rt::Clip& c) {
    c.stop();
    setHud(Hud::Hidden);
    wire("backmm_btn", "menu1_copy", [this] { play("sndBtn"); gotoAndStop("mm"); });
    wire("howtoplay_btn", "howtoplay", [this] { play("sndBtn"); gotoAndStop("htp"); });
    wire("ratenow_btn", "ratenow_fnc", [this] { play("sndBtn"); callRate(); });
    wire("walkthroughs_btn", "walkthroughs_fnc", [this] { play("sndBtn"); gotoAndStop("wts"); });
    wire("othergames_btn", "othergames_fnc", [this] { play("sndBtn"); lib::ShareUtil::MOREGAMES(); });
  });
  // Both frames share one script, and their back button returns to the options screen rather than
  // to the main menu.
  for (int frame : {7, 8}) {
    def.setScript(frame, [this](rt::Clip& c) {
      c.stop();
      setHud(Hud::Hidden);
      wire("backmm2_btn", "backmm2_fnc", [this] { play("sndBtn"); gotoAndStop("options"); });
    });
  }
  def.setScript(9, [this](rt::Clip&) { enterLevelSelect(); });
  def.setScript(10, [this](rt::Clip&) { enterWalkthroughs(); });
  def.setScript(12, [this](rt::Clip& c) {
    c.stop();
    setHud(Hud::Hidden);
    wire("menuwin_btn", "menu1", [this] { menu1(); });
    wire("ratenow_btn", "ratenow_fnc", [this] { play("sndBtn"); callRate(); });
    wire("othergames_btn", "othergames_fnc", [this] { play("sndBtn"); lib::ShareUtil::MOREGAMES(); });
  });
  def.setScript(149, [this](rt::Clip& c) {
    c.stop();
    setHud(Hud::Hidden);
    // The rate button shows level 6 first, then opens the more-games page.
    wire("rate_btn", "rate_fnc", [this] { play("sndBtn"); gotoAndStop("level_6"); lib::ShareUtil::MOREGAMES(); });
    wire("ratelater_btn", "ratelater_fnc", [this] { play("sndBtn"); gotoAndStop("level_6"); });
  });
  for (int frame : kBonusFrames) {
    def.setScript(frame, [this](rt::Clip& c) {
      c.stop();
      setHud(Hud::Hidden);
      wire("bonus_btn", "bonus_fnc", [this] { play("sndBtn"); lib::ShareUtil::MOREGAMES(); });
    });
  }
  def.setScript(669, [this](rt::Clip&) { enterTutorialFrame(); });
}

void GameDocument::enterMainMenu() {
  stop();
  setHud(Hud::Hidden);
  // Hides the button only while "iplayed" is unset; nothing here shows it again. It is wired below
  // in either case.
  if (!flag("iplayed")) show("resume_btn", false);
  wire("play_btn", "play1_fnc", [this] { play("sndBtn"); gotoAndStop("lvls"); });
  wire("resume_btn", "resume_fnc", [this] { resume_fnc(); });
  wire("bonus_btn", "bonus_fnc", [this] { play("sndBtn"); lib::ShareUtil::MOREGAMES(); });
  wire("options_btn", "options_fnc", [this] { play("sndBtn"); gotoAndStop("options"); });
}

void GameDocument::markLocks() {
  // A marker lies over its level's button and takes the tap while the level is locked.
  for (int level = 2; level <= 20; ++level) show("xlevel_btn" + n(level), !flag("testLevel" + n(level)));
}

// Wires all twenty level buttons whatever their lock state, so the markers placed by markLocks are
// what keeps a locked level from being opened here.
void GameDocument::enterLevelSelect() {
  stop();
  setHud(Hud::Hidden);
  wire("backmm_btn", "menu1_copy", [this] { play("sndBtn"); gotoAndStop("mm"); });
  markLocks();
  // The level is captured by value, so each handler keeps its own number: "selectlvl_btn7" calls
  // golevel(7) long after the loop has ended.
  for (int level = 1; level <= 20; ++level)
    wire("selectlvl_btn" + n(level), "golevel" + n(level), [this, level] { golevel(level); });
}

void GameDocument::enterWalkthroughs() {
  stop();
  setHud(Hud::Hidden);
  markLocks();
  wire("backwt_btn", "menuw_fnc", [this] { play("sndBtn"); gotoAndStop("mm"); });
  // On the press, not the release; every one opens the same walkthrough (watchvideo_fnc).
  for (int level = 1; level <= 20; ++level)
    wirePress("selectwth_btn" + n(level), "video" + n(level) + "_fnc", [] { callWalkthrough(); });
}

void GameDocument::enterTutorialFrame() {
  stop();
  resetLevels_fnc();
  // Set after the reset, so the flag is true on this frame whatever the reset does to the flags.
  flag("itut1") = true;
  wire("menu_btn", "menu1", [this] { menu1(); });
  wire("showwt_btn", "showwt_fnc", [this] { showwt_fnc(); });
  setHud(Hud::ButtonsOnly);
}

}  // namespace game
