// Level flow: starting a level, resuming it, the level reset, the level end rule, the win
// counter and the unlock flags.
#include "ads/AdIosUtil.h"
#include "game/game_document.h"
#include "game/library_calls.h"
#include "lib/Log.h"

namespace game {
namespace {

// What the level end of a level does besides the reset, the unlock and the win.
struct LevelEndRow {
  int level;
  const char* next;  // the label it goes to
  bool promotion;    // asks for the in-game promotion dialog afterwards
};

// Must stay in level order without gaps, because levelEnd takes the row at index level - 1. Level
// 5 goes to "rate" and level 20 to "end" instead of the next room.
const LevelEndRow kLevelEnds[] = {
    {1, "level_2", false},   {2, "level_3", false},   {3, "level_4", false},   {4, "level_5", false},
    {5, "rate", false},      {6, "level_7", true},    {7, "level_8", false},   {8, "level_9", false},
    {9, "level_10", false},  {10, "level_11", true},  {11, "level_12", false}, {12, "level_13", false},
    {13, "level_14", true},  {14, "level_15", false}, {15, "level_16", false}, {16, "level_17", false},
    {17, "level_18", true},  {18, "level_19", false}, {19, "level_20", false}, {20, "end", false},
};

// Starting level 1 goes through the tutorial frame, while resume_fnc uses "level_1" for a player
// who had already reached the room.
std::string levelLabel(int level) { return level == 1 ? "tut_1" : "level_" + std::to_string(level); }

}  // namespace

// Clears every resume marker, so that after enterRoom sets its own just one remains for resume_fnc
// to find.
void GameDocument::resetLevels_fnc() {
  flag("itut1") = false;
  for (int n = 1; n <= 20; ++n) flag("ilvl" + std::to_string(n)) = false;
}

void GameDocument::enterRoom(int level) {
  stop();
  resetLevels_fnc();
  flag("ilvl" + std::to_string(level)) = true;
  wire("menu_btn", "menu1", [this] { menu1(); });
  wire("showwt_btn", "showwt_fnc", [this] { showwt_fnc(); });
  setHud(Hud::Full);
  inventory_->layoutIfChanged();
}

// Flags and icons are reset together: clearing possession without hideAll would leave icons on
// show for items no longer held.
void GameDocument::resetGame_fnc() {
  play("sndGetitem");
  startMusic();
  flag("iplayed") = true;
  closeCloseup();
  for (int room = 1; room <= 20; ++room) focreset(room);
  for (const RoomTable& room : roomTables()) {
    for (const auto* family : {&room.possession, &room.used, &room.roomState}) fields_.setFlags(*family, false);
    for (const ItemRow& item : room.items) flag(room.focus(item)) = false;
  }
  inventory_->hideAll();
}

void GameDocument::golevel(int level) {
  play("sndBtn");
  // Reset before the jump, so that the entry frame's script meets cleared state.
  resetGame_fnc();
  gotoAndStop(levelLabel(level));
}

// Nothing is reset here, so items and room state are kept. With no marker set, the current frame
// stays.
void GameDocument::resume_fnc() {
  ads::AdIosUtil::getInstance().showInterstitialByAdTypeAndFailTimes(1);
  play("sndBtn");
  startMusic();
  for (int n = 20; n >= 1; --n) {
    if (flag("ilvl" + std::to_string(n))) return gotoAndStop("level_" + std::to_string(n));
  }
  if (flag("itut1")) gotoAndStop("tut_1");
}

void GameDocument::menu1() {
  play("sndBtn");
  gotoAndStop("mm");
  ads::AdIosUtil::getInstance().showInterstitialByAdTypeAndFailTimes(1);
}

void GameDocument::showwt_fnc() {
  play("sndBtn");
  callWalkthrough();
}

// An unchanged value returns early and does not ask for another ad.
void GameDocument::setWintimes(int value) {
  if (value == wintimes_) return;
  wintimes_ = value;
  ads::AdIosUtil::getInstance().showInterstitialAdByWinTimes(value);
}

void GameDocument::levelEnd(int level) {
  if (level < 1 || level > 20) {
    lib::Log::error("levelEnd: no level", level);
    return;
  }
  // For level 3 this is kLevelEnds[2]: testLevel4 and the stored key "level4" are set, and the
  // document goes to "level_4".
  const LevelEndRow& row = kLevelEnds[level - 1];
  if (level == 20) {
    // The last room keeps its state and stays the resume target.
    gotoAndStop(row.next);
    setWintimes(wintimes_ + 1);
    return;
  }
  resetGame_fnc();
  flag("testLevel" + std::to_string(level + 1)) = true;
  // The result can be ignored: the flag set just before keeps the level open for this run even if
  // saving fails.
  savedstuff_.unlock(level + 1);
  gotoAndStop(row.next);
  setWintimes(wintimes_ + 1);
  if (row.promotion && manifest) callTryPromotionGameing(*manifest, true);
}

// Opens level 2 as a level end would, but without the reset and without counting a win.
void GameDocument::tutorialEnd() {
  play("sndGetitem");
  flag("testLevel2") = true;
  savedstuff_.unlock(2);
  gotoAndStop("level_2");
}

}  // namespace game
