#pragma once
// The twenty rooms as the shell sees them: where each lies on the document timeline, which
// level it is, and the names of its state fields and inventory items, one list per family.
// Every other name of a room follows from these: the item "candle" of room 01 has the icon
// `s01_candle`, the toggle handler `f01_candle` and the selection flag `candle_foc_01`.
#include <span>
#include <string>
#include <vector>

namespace game {

// How an item's toggle handler treats the close-up view (the variants of the template).
enum class Toggle {
  Hide,                    // hides the view first, selects or deselects
  HideThenOpenUnlessUsed,  // hides the view first; on selection opens `frame` unless `used`
  Open,                    // on selection [sound] opens `frame`; deselection hides the view
  OpenByFlag,              // on selection [sound] opens `frame2` if `used`, else `frame`
  OpenUnlessUsed,          // on selection hides the view if `used`, else opens `frame`
  Keep,                    // never touches the view (items applied inside a close-up)
};

struct ItemRow {
  std::string item;  // the item's word: `sNN_<item>`, `fNN_<item>`, `<item>_foc_NN`
  int slot = 1;      // 1..6
  Toggle toggle = Toggle::Hide;
  int frame = 0;      // close-up frame (E, or E1 of OpenByFlag)
  int frame2 = 0;     // OpenByFlag: the frame shown while `used` is set (E2)
  std::string used;   // the used flag the variant reads, e.g. "bats_test_02"
  std::string sound;  // played on selection before the view opens, e.g. "sndLap1"
  std::string art;    // the icon's art; empty: a plain labelled tile until the room draws one
};

// A held piece of a composite item: shown over a slot, no toggle handler.
struct PieceRow {
  std::string name;  // the icon, e.g. "s11_card1"
  int slot = 1;
  bool clip = false;  // the card pieces of room 11 are clips, the others buttons
  std::string art;
};

enum class WorkKind { Int, Real, Text };
struct WorkingValue {
  std::string name;
  WorkKind kind;
};

struct RoomTable {
  int room = 0;        // 1..20, the NN of the names
  int level = 0;       // its place in the play order
  int firstFrame = 0;  // the room's frames on the document timeline
  int lastFrame = 0;
  int entryFrame = 0;  // carries "level_<level>"
  int exitFrame = 0;   // the frame whose script wires `sNN_endlevel`
  // Written with designated initialisers (`.room = 6, .level = 5, ...`); empty lists left out.
  std::vector<std::string> possession{};  // `<item>_pos_NN`
  std::vector<std::string> used{};        // `<item>_test_NN`
  std::vector<std::string> roomState{};   // `i<thing>_NN`
  std::vector<std::string> counters{};    // dial counters, ints untouched by the level reset
  std::vector<WorkingValue> working{};    // `w_07`, `ch_10`, `x1_16`
  std::vector<ItemRow> items{};           // one icon, toggle handler and selection flag each
  std::vector<PieceRow> pieces{};
  std::vector<int> closeupFrames{};       // the room's frames of the close-up view

  std::string prefix() const;                 // "s01"
  std::string suffix() const;                 // "_01"
  std::string icon(const ItemRow& i) const;   // "s01_candle"
  std::string focus(const ItemRow& i) const;  // "candle_foc_01"
  std::string label() const;                  // "level_13"
};

// Rooms 01..20 in room order.
std::span<const RoomTable> roomTables();
const RoomTable& roomTable(int room);
// The room played as level 1..20.
const RoomTable& roomOfLevel(int level);
// "01" for 1.
std::string twoDigits(int n);

}  // namespace game
