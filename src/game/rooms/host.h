#pragma once
// What the room kit needs of the game document. The game implements it over GameDocument
// (gamehost.cpp); the tests implement it over a small fake.
#include <functional>
#include <string>
#include <vector>

#include "runtime/clip.h"

namespace game::rooms {

// Where a room lies on the document timeline.
struct RoomFrames {
  int first = 0, last = 0;    // every view of the room is one of these frames
  int entry = 0;              // carries the level's label
  std::vector<int> closeups{};  // the room's frames of the close-up view
  std::vector<int> opened{};    // the close-up frames its items open when selected
};

// An in-view button of a close-up frame: the object, the handler name (its listener key) and
// what it runs.
struct Wiring {
  std::string object{};
  std::string handler{};
  std::function<void()> run;
};

class RoomHost {
public:
  virtual ~RoomHost() = default;

  // State fields by name. An unknown name is a programming error (std::logic_error).
  virtual bool flag(const std::string& name) const = 0;
  virtual void setFlag(const std::string& name, bool value) = 0;
  virtual double number(const std::string& name) const = 0;  // counters and working values
  virtual void setNumber(const std::string& name, double value) = 0;
  virtual std::string text(const std::string& name) const = 0;
  virtual void setText(const std::string& name, const std::string& value) = 0;
  virtual bool hasField(const std::string& name) const = 0;

  // The inventory: icons by name (`s05_pliers1`), the room's selection reset, and the slot
  // under an icon back to alpha 1.
  virtual bool isIcon(const std::string& icon) const = 0;
  virtual bool iconShown(const std::string& icon) const = 0;
  virtual void showIcon(const std::string& icon, bool shown) = 0;
  virtual void releaseSlot(const std::string& icon) = 0;
  virtual void focreset(int room) = 0;

  virtual void play(const std::string& sound) = 0;

  // The document timeline: the kit sets the scripts of the room's frames on it and moves it.
  virtual rt::Clip& timeline() = 0;
  virtual RoomFrames frames(int room) const = 0;
  // The common part of the entry frame's script (resume markers, the menu and walkthrough
  // buttons); and the level end rule of the room's level.
  virtual void enterRoom(int room) = 0;
  virtual void levelEnd(int room) = 0;

  // The close-up view: shown at a frame, or closed (hidden at frame 1); the script of one of
  // its frames (stop, the close button, `buttons`, then `extra`).
  virtual rt::Clip& closeup() = 0;
  virtual void showCloseup(int frame) = 0;
  virtual void closeCloseup() = 0;
  virtual void setCloseupFrame(int frame, std::vector<Wiring> buttons, std::function<void(rt::Clip&)> extra) = 0;

  // A clip symbol of the data (a puzzle clip), whose frame scripts a room sets; null if missing.
  virtual rt::TimelineDef* symbol(const std::string& name) = 0;
};

}  // namespace game::rooms
