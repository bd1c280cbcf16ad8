/*
 * Writes a complete small room with the kit's tables, so that each kind of table is exercised by
 * one short game. loadTestRoom() supplies the timelines for a FakeHost, and writeRoom() then
 * declares the fields and icons on that host, fills the tables and installs them. The host is
 * started only after that, since starting runs the first frame's script.
 */
#pragma once
// The room kit's test room: its data (content/kit_test/kit_room.json) and its tables, written
// only with the kit, on a FakeHost; the walk through it is tests/game/rooms/kit_room.txt.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/rooms/fake_host.h"
#include "game/rooms/kit.h"
#include "runtime/content.h"

namespace kit_test {

using namespace game::rooms;

inline std::string walkScript() {
  std::ifstream in(std::string(ESC_TEST_DIR) + "/game/rooms/kit_room.txt");
  std::ostringstream text;
  // A file that can't be opened gives an empty script and no error here.
  text << in.rdbuf();
  return text.str();
}

inline std::shared_ptr<rt::Library> loadTestRoom() {
  const std::string path = std::string(ESC_TEST_DIR) + "/../content/kit_test/kit_room.json";
  std::ifstream in(path);
  // This check doesn't stop the function; with an unreadable file the parse below throws, after
  // the path has been reported.
  EXPECT_TRUE(in) << "cannot read " << path;
  auto library = std::make_shared<rt::Library>();
  rt::TimelineDef unused;
  rt::loadContent(nlohmann::json::parse(in), path, *library, unused);
  return library;
}

// The room: a coin on the shelf opens the jar, which holds the note with the box's code; the
// box holds the door key.
inline std::shared_ptr<Room> writeRoom(FakeHost& host) {
  host.flags({"coin_pos_99", "note_pos_99", "key2_pos_99", "coin_test_99", "key2_test_99", "ibox_99"});
  host.icon("s99_coin", 1);
  host.icon("s99_note", 2);
  host.icon("s99_key2", 3);

  auto room = std::make_shared<Room>(host, 99);
  room->views({{.frame = 1,
                .hotspots = {"s99_getcoin", "s99_jar", "s99_box", "s99_door"},
                .overlays = {hideIf("s99_msk1", {"coin_pos_99"})}},
               {.frame = 2, .hotspots = {"s99_usecoin", "s99_back1"}},
               {.frame = 3, .hotspots = {"s99_getnote", "s99_back1"}},
               {.frame = 4, .hotspots = {"s99_back1"}},
               {.frame = 5, .hotspots = {"s99_lock1", "s99_lock2", "s99_lock3", "s99_enter1", "s99_back1"}},
               {.frame = 6, .hotspots = {"s99_getkey2", "s99_back1"}},
               {.frame = 7, .hotspots = {"s99_back1"}},
               {.frame = 8, .hotspots = {"s99_endlevel"}}});
  // The first row whose flags are all set wins, so the latest state comes first: with the note
  // taken, coin_test_99 is set as well, yet the jar shows 4. The row without flags is the fallback
  // and must stay last.
  room->navs({{.handler = "f99_jar", .to = {{{"note_pos_99"}, 4}, {{"coin_test_99"}, 3}, {{}, 2}}}});
  room->containers({{.handler = "f99_box", .state = "ibox_99", .sound = "sndOpenbox", .full = 6, .empty = 7,
                     .content = "key2", .lock = 5}});
  // The coin has no frame of its own and is taken in view 1, so its mask is hidden on the spot;
  // the view's own overlay repeats that on later visits.
  room->pickups({{.handler = "f99_getcoin", .item = "coin", .overlays = {hideIf("s99_msk1")}},
                 {.handler = "f99_getnote", .item = "note", .frame = 4},
                 {.handler = "f99_getkey2", .item = "key2", .frame = 7}});
  room->uses({{.handler = "f99_usecoin", .item = "coin", .sound = "sndClick", .frame = 3}});
  room->keys({{.handler = "f99_door", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 8}}}});
  room->backs({{.handler = "f99_back1", .to = {{{}, 1}}}});
  // Success sets the container's state flag and shows its full frame, 6, so later visits skip the
  // lock.
  room->lock(DigitLock{.view = 5,
                       .steps = {"f99_lock1", "f99_lock2", "f99_lock3"},
                       .fields = {"locktxt1_99", "locktxt2_99", "locktxt3_99"},
                       .stepSound = "sndClick",
                       .enter = "f99_enter1",
                       .codes = {"162"},
                       .success = {.flag = "ibox_99", .sounds = {"sndOpenbox"}, .focreset = true, .hides = {"note"}, .frame = 6}});
  room->install();
  return room;
}

}  // namespace kit_test
