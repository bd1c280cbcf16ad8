#pragma once
// The game's document: one timeline of frames 1 to 722 on top of the library's Root. It owns
// every field of the game (the state model), the sounds, the inventory bar, the close-up view
// and the shell screens, and gives the rooms what they build on.
//
// For room code (see game/room.h for how a room plugs in):
//   state       flag("sd_pos_01"), integer("is1_02"), real("x1_16"), text("ch_10")
//   objects     find("s01_vase"), wire("s01_vase", "f01_vase", fn), wirePress(...)
//   sound       play("sndGetitem")
//   frames      gotoAndStop(frame or label); enterRoom(level) at the top of an entry frame's
//               script; levelEnd(level) from the exit hotspot
//   inventory   showIcon("s01_sd", true), focreset(1), slot(3)
//   close-up    showCloseup(frame), hideCloseup(), closeCloseup(), setCloseupFrame(...)
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/fields.h"
#include "game/inventory.h"
#include "game/progress_store.h"
#include "game/room_tables.h"
#include "lib/Root.h"
#include "runtime/clip.h"

namespace game {

using Handler = std::function<void()>;

// The document's timeline data: everything loaded from content/ before the document is made.
struct Content {
  std::shared_ptr<rt::Library> library = std::make_shared<rt::Library>();
  std::shared_ptr<rt::TimelineDef> timeline = std::make_shared<rt::TimelineDef>();
};

// An in-view button of a close-up frame and the handler it runs.
struct CloseupButton {
  std::string button;   // "s01_useknife"
  std::string handler;  // "f01_useknife"
  Handler fn;
};

class GameDocument : public lib::Root {
public:
  static constexpr int kFrameCount = 722;
  static constexpr int kCloseupFrames = 80;
  static constexpr double soundVal = 0.6;
  // The close-up view's class, and the prefix of the symbols rooms bring their close-up
  // frames in ("examine_mc_184+s01": 80 frames, placements on the room's close-up frames).
  static constexpr const char* kCloseupSymbol = "examine_mc_184";

  // Fills the library's settings, builds the frames and runs the library's start-up.
  // The maker then puts the document on the stage and calls start() to show frame 1.
  explicit GameDocument(Content content);
  ~GameDocument() override;

  // ---- state model
  Fields& fields() { return fields_; }
  const Fields& fields() const { return fields_; }
  bool& flag(const std::string& name) { return fields_.flag(name); }
  std::int32_t& integer(const std::string& name) { return fields_.integer(name); }
  double& real(const std::string& name) { return fields_.real(name); }
  std::optional<std::string>& text(const std::string& name) { return fields_.text(name); }
  // The runner's view: every field by name, and `wintimes`.
  std::optional<nlohmann::json> fieldValue(const std::string& name) const;
  nlohmann::json fieldValues() const;

  // ---- placed objects
  // The object of that name anywhere under the document (frames, inventory, close-up view).
  rt::DisplayObject* find(const std::string& name) const;
  template <class T>
  T* find(const std::string& name) const {
    return dynamic_cast<T*>(find(name));
  }
  // Makes `handler` the click (or press) listener of the object; wiring it again on a later
  // visit leaves one listener. A missing object is logged.
  void wire(const std::string& object, const std::string& handler, Handler fn);
  void wirePress(const std::string& object, const std::string& handler, Handler fn);
  // Shows or hides a placed object of the current frame; logged when there is none.
  void show(const std::string& object, bool visible);

  // ---- sound
  void play(const std::string& sound);
  bool musicStarted() const { return musicStarted_; }

  // ---- levels
  // The common part of every entry frame: the resume markers, the room's own marker, the
  // menu and walkthrough buttons, the inventory bar.
  void enterRoom(int level);
  // The level end rule of the level (its row of the table).
  void levelEnd(int level);
  void resetGame_fnc();
  void resetLevels_fnc();
  void resume_fnc();
  void golevel(int level);
  void menu1();
  void showwt_fnc();
  int wintimes() const { return wintimes_; }
  void setWintimes(int value);
  ProgressStore& savedstuff() { return savedstuff_; }

  // ---- inventory
  Inventory& inventory() { return *inventory_; }
  void showIcon(const std::string& icon, bool visible) { inventory_->showIcon(icon, visible); }
  void focreset(int room) { inventory_->focreset(room); }
  rt::SimpleButton* slot(int n) const { return inventory_->slot(n); }

  // ---- close-up view
  rt::Clip& examine() const { return *examine_; }
  // Visible at the frame, whose script then runs.
  void showCloseup(int frame);
  // Invisible, frame kept.
  void hideCloseup();
  // Invisible at frame 1: `close1`, the back handlers and the level reset.
  void closeCloseup();
  // The script of a close-up frame: stop, close1_btn, the frame's in-view buttons, then
  // `extra` (for instance hiding a solved puzzle clip).
  void setCloseupFrame(int frame, std::vector<CloseupButton> buttons, std::function<void(rt::Clip&)> extra = {});

  // ---- the shell's own handlers (also run by the runner's taps)
  void handleActivate();
  void handleDeactivate();
  bool hudShown() const;

private:
  enum class Hud { Hidden, ButtonsOnly, Full };

  void fillLibrarySettings();
  void declareFields();
  void buildCloseup();
  void buildShellFrames();
  void buildSmallClips();
  void buildTutorial();
  void installRooms();
  // The document's one-time set-up, run once the splash time is over (the name is kept).
  void asdasdasd();
  void showMessage();
  void startMusic();
  void setHud(Hud mode);
  // Scripts of the shell frames.
  void enterMainMenu();
  void enterLevelSelect();
  void enterWalkthroughs();
  void enterTutorialFrame();
  void markLocks();
  // Tutorial, sound switch, loading clip.
  void tutorialEnd();
  void soundoff();
  void soundon();
  void startGear(rt::Clip& clip);

  std::shared_ptr<rt::Library> library_;
  Fields fields_;
  ProgressStore savedstuff_;
  std::unique_ptr<InventoryHost> inventoryHost_;  // outlives the inventory
  std::unique_ptr<Inventory> inventory_;
  std::shared_ptr<rt::Clip> hud_;
  rt::Clip* examine_ = nullptr;
  int wintimes_ = 0;
  bool musicStarted_ = false;  // the music's channel is held
  bool initialised_ = false;
  std::uint64_t myDelay_ = 0;
  std::uint64_t layoutSettler_ = 0;  // the player's settler that lays the inventory out
  bool showMessageHooked_ = false;
  std::vector<std::uint64_t> gearTimers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
