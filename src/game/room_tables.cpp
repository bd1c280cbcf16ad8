/*
 * Holds the data of the twenty rooms in one vector, built on first use and handed out read-only.
 * Small builder functions turn a short call into an item row, a piece or a run of frames, so a
 * room's entry shows little more than what sets it apart. A lookup by room goes straight to an
 * index, while a lookup by level has to search, because play order differs from room order. The
 * name functions derive prefixes, icons, selection flags and labels from the numbers and item
 * words in the tables, so changing a number or a word there changes these names as well.
 */
#include "game/room_tables.h"

#include <stdexcept>

namespace game {
namespace {

// The common builder behind the named ones below. A frame of 0 means that no close-up frame is
// given, and an empty string means no flag or no sound. The art field is not a parameter and stays
// empty.
ItemRow row(const char* item, int slot, Toggle toggle, int frame = 0, int frame2 = 0, const char* used = "",
            const char* sound = "") {
  ItemRow r;
  r.item = item;
  r.slot = slot;
  r.toggle = toggle;
  r.frame = frame;
  r.frame2 = frame2;
  r.used = used;
  r.sound = sound;
  return r;
}
// For items that close the view when tapped and have no frame to show, so frame stays 0 and
// frames() in the room host adds nothing for them.
ItemRow hide(const char* item, int slot) { return row(item, slot, Toggle::Hide); }
// Leaves an open close-up standing, so the item can be selected first and then applied to
// something inside the view.
ItemRow keep(const char* item, int slot) { return row(item, slot, Toggle::Keep); }
// The sound comes last here, although row() takes the flag name before it; the empty string in
// between fills that flag, which this variant does not read.
ItemRow open(const char* item, int slot, int frame, const char* sound = "") {
  return row(item, slot, Toggle::Open, frame, 0, "", sound);
}
// The order of the two frames matters: the first shows while the flag is clear, the second once it
// is set. Room 2's ipod opens 10 until sdcard_test_02 is set, and 11 from then on.
ItemRow byFlag(const char* item, int slot, int frame, int frame2, const char* used, const char* sound = "") {
  return row(item, slot, Toggle::OpenByFlag, frame, frame2, used, sound);
}
// The flag turns the opening off: room 2's remote opens frame 7 until bats_test_02 is set, after
// which selecting it hides the view instead.
ItemRow unlessUsed(const char* item, int slot, int frame, const char* used) {
  return row(item, slot, Toggle::OpenUnlessUsed, frame, 0, used);
}
// Differs from unlessUsed in that the view is hidden first on a tap, whatever the flag says; the
// flag then decides whether the frame opens.
ItemRow hideThenOpen(const char* item, int slot, int frame, const char* used) {
  return row(item, slot, Toggle::HideThenOpenUnlessUsed, frame, 0, used);
}
// A piece has a name and a slot but no toggle, so it opens no frame. The name is the whole icon
// name, prefix included, unlike the bare word of an item row.
PieceRow piece(const char* name, int slot, bool clip = false) {
  PieceRow p;
  p.name = name;
  p.slot = slot;
  p.clip = clip;
  return p;
}
// The kind fixes the type under which the value is kept, so it has to suit the accessor that later
// reads it: a number for Int and Real, a string for Text.
WorkingValue work(const char* name, WorkKind kind) { return {name, kind}; }

// Both ends are included: frames(2, 6) gives 2, 3, 4, 5, 6 and frames(23, 23) gives the single
// frame 23. A last below first gives an empty list.
std::vector<int> frames(int first, int last) {
  std::vector<int> out;
  for (int f = first; f <= last; ++f) out.push_back(f);
  return out;
}

// Two rules hold across the rows. The timeline ranges rise with the room number and do not
// overlap, and the close-up ranges follow one another without a gap from 2 to 80. Close-up frame 1
// belongs to no room, because it stands for the closed view. The levels are the numbers 1 to 20,
// used once each, which roomOfLevel relies on.
std::vector<RoomTable> makeTables() {
  std::vector<RoomTable> t(20);
  // Rooms count from 1 and the vector from 0, so room 1 is t[0] and room 20 is t[19]. There is no
  // range check here; the numbers below are literals.
  auto room = [&](int nn) -> RoomTable& { return t[static_cast<std::size_t>(nn - 1)]; };

  // An item row does not imply a possession flag: candle2, hint2b and key1 have an icon and a
  // selection flag here, but no _pos_01 name in the list. Code that needs such a flag has to look
  // for it in possession.
  room(1) = {.room = 1, .level = 13, .firstFrame = 20, .lastFrame = 59, .entryFrame = 20, .exitFrame = 59,
      .possession = {"sd_pos_01", "candle_pos_01", "hint1_pos_01", "hint2_pos_01", "knife_pos_01", "lighter_pos_01",
          "arrow_pos_01", "key2_pos_01"},
      .used = {"sd_test_01", "arrow_test_01", "key1_test_01", "key2_test_01"},
      .roomState = {"icolor_01", "isafe_01", "idart_01"},
      .items = {hide("sd", 1), open("candle", 2, 2), open("candle2", 2, 3), hide("arrow", 3), open("hint2", 3, 5),
          open("hint2b", 3, 6), keep("knife", 4), keep("lighter", 5), hide("key1", 5), open("hint1", 6, 4),
          hide("key2", 6)},
      .closeupFrames = frames(2, 6)};

  // Items open frames 7, 10 and 11 of the close-up range 7 to 11. Frames 8 and 9 belong to the
  // room too, but no item opens them, so a way there has to come from a handler.
  room(2) = {.room = 2, .level = 14, .firstFrame = 65, .lastFrame = 111, .entryFrame = 65, .exitFrame = 111,
      .possession = {"sdcard_pos_02", "bat_pos_02", "mg_pos_02", "ipod_pos_02", "key1_pos_02", "remote_pos_02",
          "sd_pos_02", "bats_pos_02", "magnet_pos_02"},
      .used = {"sdcard_test_02", "bat_test_02", "key1_test_02", "sd_test_02", "bats_test_02", "magnet_test_02"},
      .roomState = {"ibox_02", "imirror_02", "isp1_02", "isp2_02"},
      .counters = {"is1_02", "is2_02", "is3_02"},
      .items = {keep("sdcard", 1), hide("bat", 1), hide("mg", 2), byFlag("ipod", 3, 10, 11, "sdcard_test_02"),
          hide("key1", 4), unlessUsed("remote", 4, 7, "bats_test_02"), hide("sd", 5), keep("bats", 5),
          hide("magnet", 6)},
      .closeupFrames = frames(7, 11)};

  // The prism and the cloth between them open the whole range: 12 for the cloth, 13 for the prism,
  // and 14 for the prism once torch_test_03 is set.
  room(3) = {.room = 3, .level = 12, .firstFrame = 115, .lastFrame = 148, .entryFrame = 115, .exitFrame = 148,
      .possession = {"cutter_pos_03", "torch_pos_03", "prism_pos_03", "key1_pos_03", "cloth_pos_03", "key2_pos_03"},
      .used = {"cutter_test_03", "torch_test_03", "key1_test_03", "key2_test_03"},
      .roomState = {"ilaser_03", "ibox_03", "istatue_03"},
      .counters = {"is1_03", "is2_03", "is3_03"},
      .items = {hide("cutter", 1), keep("torch", 2), byFlag("prism", 3, 13, 14, "torch_test_03"), hide("key1", 4),
          open("cloth", 5, 12), hide("key2", 6)},
      .closeupFrames = frames(12, 14)};

  // Four mixer items share slot 4 and open frames 15 to 18, one each. They differ by word, so each
  // has its own icon and its own selection flag, while possession lists a single mixer flag.
  room(4) = {.room = 4, .level = 6, .firstFrame = 150, .lastFrame = 180, .entryFrame = 150, .exitFrame = 180,
      .possession = {"syringe_pos_04", "sol1_pos_04", "sol2_pos_04", "sample_pos_04", "mixer_pos_04", "tube_pos_04",
          "key2_pos_04"},
      .used = {"sample_test_04", "tube_test_04", "tube2_test_04", "syringe2_test_04", "key2_test_04"},
      .roomState = {"idrwr_04", "icolor_04", "icloset_04"},
      .items = {keep("syringe", 1), hide("syringe2", 1), keep("sol1", 2), keep("sol2", 3), hide("sample", 3),
          open("mixer", 4, 15), open("mixer2r", 4, 16), open("mixer2b", 4, 17), open("mixer3", 4, 18), hide("tube", 5),
          hide("tube2", 5), hide("key2", 6)},
      .closeupFrames = frames(15, 18)};

  // Frame 20 is in the close-up range but no item opens it: the items use 19, 21 and 22.
  room(5) = {.room = 5, .level = 3, .firstFrame = 185, .lastFrame = 208, .entryFrame = 185, .exitFrame = 208,
      .possession = {"pliers1_pos_05", "pliers2_pos_05", "hint1_pos_05", "hint2_pos_05", "milk_pos_05", "key2_pos_05"},
      .used = {"pliers3_test_05", "key2_test_05"},
      .roomState = {"ialarm_05", "ibed_05"},
      .items = {open("pliers1", 1, 19), keep("pliers2", 2), hide("pliers3", 1), hide("hint1", 3), hide("hint2", 3),
          open("hint3", 3, 21), open("hint4", 3, 22), keep("milk", 4), hide("key2", 5)},
      .closeupFrames = frames(19, 22)};

  // A room with one close-up frame still gives a list, here holding 23 alone.
  room(6) = {.room = 6, .level = 5, .firstFrame = 210, .lastFrame = 237, .entryFrame = 210, .exitFrame = 237,
      .possession = {"hint_pos_06", "grid_pos_06", "ruler_pos_06", "ball_pos_06", "key2_pos_06"},
      .used = {"grid_test_06", "ball_test_06", "key2_test_06"},
      .roomState = {"ihole_06", "idrwr_06", "icloset_06"},
      .counters = {"is1_06", "is2_06", "is3_06", "is4_06"},
      .items = {open("hint", 1, 23), hide("grid", 2), hide("ruler", 3), hide("ball", 4), hide("key2", 5)},
      .closeupFrames = frames(23, 23)};

  // Five items share slot 1 and only hide the view. Frame 26 is the one close-up frame of the room
  // that no item opens.
  room(7) = {.room = 7, .level = 8, .firstFrame = 240, .lastFrame = 271, .entryFrame = 240, .exitFrame = 271,
      .possession = {"part1_pos_07", "part2_pos_07", "part3_pos_07", "scissors_pos_07", "gift_pos_07", "hint_pos_07",
          "key2_pos_07"},
      .used = {"parts5_test_07", "remote_test_07", "key2_test_07"},
      .roomState = {"icloset_07", "itable_07", "isafe_07", "itv_07"},
      .working = {work("w_07", WorkKind::Int)},
      .items = {hide("parts1", 1), hide("parts2", 1), hide("parts3", 1), hide("parts4", 1), hide("parts5", 1),
          hide("hint", 2), keep("scissors", 3), open("gift", 4, 24), open("gift2", 4, 25), hide("remote", 5),
          hide("key2", 6)},
      .closeupFrames = frames(24, 26)};

  // Items open 27 to 30; frames 31 to 33 are left to handlers. Slot 3 serves cd, key1 and box, so
  // their icons must not be shown together.
  room(8) = {.room = 8, .level = 15, .firstFrame = 275, .lastFrame = 303, .entryFrame = 275, .exitFrame = 303,
      .possession = {"pencil_pos_08", "paper_pos_08", "lighter_pos_08", "cd_pos_08", "key1_pos_08", "box_pos_08",
          "spray_pos_08", "pot_pos_08", "key2_pos_08"},
      .used = {"spray_test_08", "lighter_test_08", "pot_test_08", "pot2_test_08", "key1_test_08", "key2_test_08"},
      .roomState = {"idrwr_08", "iclock_08", "isafe_08"},
      .counters = {"is1_08", "is2_08", "is3_08"},
      .items = {keep("pencil", 1), open("paper", 2, 27), open("paper2", 2, 28), hide("lighter", 2), open("cd", 3, 29),
          hide("key1", 3), open("box", 3, 30), hide("spray", 4), keep("pot", 5), keep("pot2", 5), hide("key2", 6)},
      .closeupFrames = frames(27, 33)};

  // The one room whose exit frame is not its last: 332 against 333. Code must read exitFrame and
  // not take lastFrame for it. The leave and mobile items switch frames on their own used flags,
  // not on another item's.
  room(9) = {.room = 9, .level = 10, .firstFrame = 305, .lastFrame = 333, .entryFrame = 305, .exitFrame = 332,
      .possession = {"key1_pos_09", "knife_pos_09", "leave_pos_09", "mobile_pos_09", "ipad_pos_09", "toast_pos_09",
          "toast2_pos_09", "key2_pos_09"},
      .used = {"key1_test_09", "knife_test_09", "leave_test_09", "mobile_test_09", "ipad_test_09", "toast_test_09",
          "toast2_test_09", "key2_test_09"},
      .roomState = {"icloset_09", "icage_09"},
      .items = {hide("key1", 1), hide("knife", 1), byFlag("leave", 2, 34, 35, "leave_test_09"),
          byFlag("mobile", 3, 36, 37, "mobile_test_09", "sndLap1"), open("ipad", 4, 38, "sndLap1"), hide("toast", 5),
          hide("toast2", 5), hide("key2", 6)},
      .closeupFrames = frames(34, 38)};

  // The working value is Text, so it is read and written as a string and not through the number
  // accessors.
  room(10) = {.room = 10, .level = 11, .firstFrame = 335, .lastFrame = 363, .entryFrame = 335, .exitFrame = 363,
      .possession = {"fan_pos_10", "ic_pos_10", "cable_pos_10", "cct_pos_10", "cct3_pos_10", "key2_pos_10"},
      .used = {"fan_test_10", "cct2_test_10", "cct3_test_10", "key2_test_10"},
      .roomState = {"idrwrs_10", "ilap_10", "isafe_10"},
      .working = {work("ch_10", WorkKind::Text)},
      .items = {hide("fan", 1), open("ic", 2, 39), keep("cable", 3), open("cct", 4, 40), hide("cct2", 5),
          hide("cct3", 4), hide("key2", 6)},
      .closeupFrames = frames(39, 41)};

  // The three card pieces lie over slot 6 together with the cards item. They are marked as clips,
  // and their names carry the s11 prefix already. Items open 42, 45, 47, 48, 50 and 51; the other
  // four close-up frames are not opened by an item.
  room(11) = {.room = 11, .level = 9, .firstFrame = 365, .lastFrame = 407, .entryFrame = 365, .exitFrame = 407,
      .possession = {"saw1_pos_11", "sim_pos_11", "wrench_pos_11", "mobile_pos_11", "handle1_pos_11", "handle2_pos_11",
          "zip_pos_11", "tape_pos_11", "key1_pos_11", "saw2_pos_11", "box_pos_11", "card1_pos_11", "card2_pos_11",
          "card3_pos_11"},
      .used = {"zip_test_11", "tape_test_11", "sim_test_11", "saw3_test_11", "wrench_test_11", "key1_test_11",
          "key2_test_11"},
      .roomState = {"idrwr_11", "icloset_11"},
      .items = {hide("zip", 1), keep("tape", 1), hide("wrench", 2), open("box", 2, 50), open("box2", 2, 51),
          hide("key2", 2), open("mobile", 3, 42), keep("saw2", 3), keep("sim", 4), hide("key1", 4), open("saw1", 5, 45),
          hide("saw3", 5), keep("handle2", 5), open("handle1", 6, 47), unlessUsed("handle3", 6, 48, "tape_test_11"),
          keep("cards", 6)},
      .pieces = {piece("s11_card1", 6, true), piece("s11_card2", 6, true), piece("s11_card3", 6, true)},
      .closeupFrames = frames(42, 51)};

  // The three close-up frames 52 to 54 are all opened from slot 1, by bag, mirror and mirror2.
  room(12) = {.room = 12, .level = 16, .firstFrame = 410, .lastFrame = 456, .entryFrame = 410, .exitFrame = 456,
      .possession = {"bag_pos_12", "ladder1_pos_12", "jar_pos_12", "hint_pos_12", "tap_pos_12", "key1_pos_12",
          "cutter_pos_12", "wire_pos_12", "stick_pos_12", "key2_pos_12"},
      .used = {"ladder1_test_12", "ladder2_test_12", "jar_test_12", "jar2_test_12", "tap_test_12", "wire_test_12",
          "stick_test_12", "key1_test_12", "key2_test_12"},
      .roomState = {"icloset_12", "ibox_12"},
      .counters = {"is1_12", "is2_12", "is3_12"},
      .items = {open("bag", 1, 52), open("mirror", 1, 53), open("mirror2", 1, 54), hide("ladder1", 2),
          hide("ladder2", 2), hide("jar", 3), hide("jar2", 3), hide("key1", 3), keep("hint", 4), hide("tap", 4),
          hide("cutter", 5), hide("wire", 5), hide("stick", 6), hide("key2", 6)},
      .closeupFrames = frames(52, 54)};

  // The four counters are plain numbers that a level reset leaves alone, unlike the flags in the
  // lists above them. Frame 56 is opened by no item.
  room(13) = {.room = 13, .level = 7, .firstFrame = 460, .lastFrame = 491, .entryFrame = 460, .exitFrame = 491,
      .possession = {"pedal_pos_13", "rot_pos_13", "flash_pos_13", "roll_pos_13", "key2_pos_13"},
      .used = {"pedal_test_13", "rot_test_13", "flash_test_13", "panel_test_13", "key2_test_13"},
      .roomState = {"icloset_13", "isafe_13", "ilap_13"},
      .counters = {"is1_13", "is2_13", "is3_13", "isr_13"},
      .items = {hide("pedal", 1), hide("rot", 2), hide("flash", 3), open("roll", 4, 55), hide("panel", 5),
          hide("key2", 6)},
      .closeupFrames = frames(55, 56)};

  // The torch opens 57 only while bat_test_14 is clear; frames 58 and 59 are opened by no item.
  room(14) = {.room = 14, .level = 19, .firstFrame = 495, .lastFrame = 531, .entryFrame = 495, .exitFrame = 531,
      .possession = {"cutter_pos_14", "key1_pos_14", "bat_pos_14", "dice_pos_14", "torch_pos_14", "darts_pos_14",
          "key2_pos_14"},
      .used = {"cutter_test_14", "key1_test_14", "bat_test_14", "dice_test_14", "torch_test_14", "darts_test_14",
          "key2_test_14"},
      .roomState = {"icloset1_14", "icloset2_14", "ibox_14"},
      .counters = {"is1_14", "is2_14", "is3_14", "is4_14"},
      .items = {hide("cutter", 1), hide("key1", 1), keep("bat", 2), hide("dice", 3),
          hideThenOpen("torch", 4, 57, "bat_test_14"), hide("darts", 5), hide("key2", 6)},
      .closeupFrames = frames(57, 59)};

  // Sounds are given here for the three items that open a frame, so they play on selection before
  // the view appears. Items open the whole range 60 to 62.
  room(15) = {.room = 15, .level = 17, .firstFrame = 535, .lastFrame = 569, .entryFrame = 535, .exitFrame = 569,
      .possession = {"holder_pos_15", "remote_pos_15", "key1_pos_15", "hint1_pos_15", "hint2_pos_15", "hint3_pos_15",
          "book_pos_15", "ipad_pos_15", "key2_pos_15"},
      .used = {"key1_test_15", "key2_test_15"},
      .roomState = {"ifridge_15", "idrwr_15", "itab_15"},
      .items = {hide("key1", 1), hide("holder", 2), hide("remote", 3), open("book", 4, 60, "sndOpenbook"),
          open("hint", 5, 62, "sndPaper"), open("ipad", 6, 61, "sndLap1"), hide("key2", 6)},
      // Each scrap in a slot of its own: the first where key1 was (it opens the scrap's drawer and is
      // spent there), the third where the reacher was (spent taking it), the second where the hint goes.
      .pieces = {piece("s15_hint1", 1), piece("s15_hint2", 5), piece("s15_hint3", 2)},
      .closeupFrames = frames(60, 62)};

  // The range starts at 570, right after room 15 ends at 569, so an off-by-one in either row would
  // make the two rooms overlap. The four gun pieces share slot 6 with the whole gun, so the pieces
  // have to go when the gun appears.
  room(16) = {.room = 16, .level = 18, .firstFrame = 570, .lastFrame = 615, .entryFrame = 570, .exitFrame = 615,
      .possession = {"knife1_pos_16", "knife2_pos_16", "paper_pos_16", "carboon_pos_16", "book_pos_16", "cube1_pos_16",
          "cube2_pos_16", "gun1_pos_16", "gun2_pos_16", "gun3_pos_16", "gun4_pos_16"},
      .used = {"knife_test_16", "paper_test_16", "carboon_test_16", "gun_test_16"},
      .roomState = {"ibox_16", "idrwr_16", "idrwr1_16", "idrwr2_16", "idrwr3_16", "idrwr4_16"},
      .counters = {"is1_16", "is2_16", "is3_16"},
      .working = {work("x1_16", WorkKind::Real)},
      .items = {keep("knife1", 1), open("knife2", 2, 64), hide("knife", 2), keep("paper", 1), open("cube1", 3, 63),
          open("cube2", 5, 66), open("book", 4, 67), keep("carboon", 5), hide("gun", 6)},
      .pieces = {piece("s16_gun1", 6), piece("s16_gun2", 6), piece("s16_gun3", 6), piece("s16_gun4", 6)},
      .closeupFrames = frames(63, 70)};

  // The uv item opens 72 only while bat_test_17 is clear. Frames 73 and 74 are opened by no item.
  room(17) = {.room = 17, .level = 20, .firstFrame = 620, .lastFrame = 664, .entryFrame = 620, .exitFrame = 664,
      .possession = {"stone_pos_17", "hint_pos_17", "mg_pos_17", "bat_pos_17", "uv_pos_17", "ipad_pos_17",
          "glue_pos_17", "eye_pos_17", "key2_pos_17"},
      .used = {"stone_test_17", "bat_test_17", "glue_test_17", "eye_test_17", "key2_test_17"},
      .roomState = {"isafe_17", "istatue_17", "iballs_17", "ipad1_17", "ipad2_17", "ipad_17"},
      .items = {hide("stone", 1), open("hint", 1, 71, "sndPaper"), hide("mg", 2), hide("eye", 2), keep("bat", 3),
          hideThenOpen("uv", 4, 72, "bat_test_17"), open("ipad", 5, 75, "sndLap1"), hide("glue", 6), hide("key2", 6)},
      .closeupFrames = frames(71, 75)};

  // Played first, as level 1. It leaves out roomState, counters and working, which stay empty
  // lists. Frame 77 is opened by no item.
  room(18) = {.room = 18, .level = 1, .firstFrame = 670, .lastFrame = 674, .entryFrame = 670, .exitFrame = 674,
      .possession = {"stick1_pos_18", "stick2_pos_18", "key2_pos_18"},
      .used = {"stick_test_18", "key2_test_18"},
      .items = {open("stick1", 1, 76), keep("stick2", 2), hide("stick", 1), hide("key2", 3)},
      .closeupFrames = frames(76, 77)};

  // Played as level 2. sd1, sd2 and sd are three separate words, yet sd has no possession flag,
  // only sd_test_19.
  room(19) = {.room = 19, .level = 2, .firstFrame = 675, .lastFrame = 693, .entryFrame = 675, .exitFrame = 693,
      .possession = {"sd1_pos_19", "sd2_pos_19", "key2_pos_19"},
      .used = {"sd_test_19", "key2_test_19"},
      .roomState = {"isafe_19"},
      .items = {keep("sd1", 1), open("sd2", 2, 78), hide("sd", 2), hide("key2", 3)},
      .closeupFrames = frames(78, 79)};

  // Its single close-up frame, 80, is the last frame of the close-up symbol.
  room(20) = {.room = 20, .level = 4, .firstFrame = 695, .lastFrame = 722, .entryFrame = 695, .exitFrame = 722,
      .possession = {"lighter_pos_20", "butter_pos_20", "key1_pos_20", "tap_pos_20", "cup_pos_20", "hint_pos_20",
          "key2_pos_20"},
      .used = {"lighter_test_20", "butter_test_20", "key1_test_20", "tap_test_20", "cup_test_20", "cup2_test_20",
          "key2_test_20"},
      .roomState = {"ibox_20"},
      .items = {hide("lighter", 1), hide("cup", 2), hide("cup2", 2), hide("butter", 3), hide("tap", 4), hide("key1", 4),
          open("hint", 5, 80, "sndPaper"), hide("key2", 6)},
      .closeupFrames = frames(80, 80)};
  return t;
}

}  // namespace

// Pads one digit with a zero: 7 gives "07" and 12 gives "12". Numbers from 100 on keep all their
// digits, so the fixed width holds for 0 to 99 only.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string RoomTable::prefix() const { return "s" + twoDigits(room); }
std::string RoomTable::suffix() const { return "_" + twoDigits(room); }
// Expects an item of this same room: the row carries no room number, so a row from another room
// would get this room's prefix.
std::string RoomTable::icon(const ItemRow& i) const { return prefix() + "_" + i.item; }
std::string RoomTable::focus(const ItemRow& i) const { return i.item + "_foc" + suffix(); }
// The level is not padded, unlike the room number: level 3 gives "level_3", while room 3 gives
// "s03".
std::string RoomTable::label() const { return "level_" + std::to_string(level); }

std::span<const RoomTable> roomTables() {
  // Built once, on the first call, and kept until the program ends. The span and the references
  // handed out below stay valid because the vector is never changed afterwards.
  static const std::vector<RoomTable> tables = makeTables();
  return tables;
}

const RoomTable& roomTable(int room) {
  // The check comes before the subtraction below, since a room of 0 would turn into a huge
  // unsigned index.
  if (room < 1 || room > 20) throw std::out_of_range("no room " + std::to_string(room));
  return roomTables()[static_cast<std::size_t>(room - 1)];
}

const RoomTable& roomOfLevel(int level) {
  // Searches in room order: level 1 is found at room 18. The result is a reference into the shared
  // tables, not a copy.
  for (const auto& t : roomTables())
    if (t.level == level) return t;
  // Reached for numbers outside 1 to 20, as the tables cover that range in full.
  throw std::out_of_range("no level " + std::to_string(level));
}

}  // namespace game
