// A small room written only with the kit (its data in content/kit_test/kit_room.json), played
// by taps from its entry frame to its level end. The walk is written in the headless runner's
// words, so that it can move to tests/scripts/ once the runner can load a test room.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/rooms/fake_host.h"
#include "game/rooms/kit.h"
#include "runtime/content.h"

namespace {

using namespace game::rooms;
using kit_test::FakeHost;

std::shared_ptr<rt::Library> loadTestRoom() {
  const std::string path = std::string(ESC_TEST_DIR) + "/../content/kit_test/kit_room.json";
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  auto library = std::make_shared<rt::Library>();
  rt::TimelineDef unused;
  rt::loadContent(nlohmann::json::parse(in), path, *library, unused);
  return library;
}

// The room: a coin on the shelf opens the jar, which holds the note with the box's code; the
// box holds the door key.
std::shared_ptr<Room> writeRoom(FakeHost& host) {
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
  room->navs({{.handler = "f99_jar", .to = {{{"note_pos_99"}, 4}, {{"coin_test_99"}, 3}, {{}, 2}}}});
  room->containers({{.handler = "f99_box", .state = "ibox_99", .sound = "sndOpenbox", .full = 6, .empty = 7,
                     .content = "key2", .lock = 5}});
  room->pickups({{.handler = "f99_getcoin", .item = "coin", .overlays = {hideIf("s99_msk1")}},
                 {.handler = "f99_getnote", .item = "note", .frame = 4},
                 {.handler = "f99_getkey2", .item = "key2", .frame = 7}});
  room->uses({{.handler = "f99_usecoin", .item = "coin", .sound = "sndClick", .frame = 3}});
  room->keys({{.handler = "f99_door", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 8}}}});
  room->backs({{.handler = "f99_back1", .to = {{{}, 1}}}});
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

const char* const kWalk = R"(
expect frame 1
tap s99_getcoin
expect sound sndGetitem
expect flag coin_pos_99 true
expect visible s99_coin
expect hidden s99_msk1
tap s99_jar
expect frame 2
# nothing selected: the slot takes no coin
tap s99_usecoin
expect frame 2
tap s99_coin
tap s99_usecoin
expect sound sndClick
expect frame 3
expect hidden s99_coin
tap s99_getnote
expect visible s99_note
expect frame 4
tap s99_back1
expect frame 1
expect hidden s99_msk1
tap s99_door
expect sound sndClosed
tap s99_box
expect frame 5
tap s99_lock1
expect text locktxt1_99 0
tap s99_enter1
expect sound sndClosed
expect text locktxt1_99 0
tap s99_back1
tap s99_box
expect text locktxt1_99 9
tap s99_lock1
tap s99_lock1
tap s99_lock2
tap s99_lock2
tap s99_lock2
tap s99_lock2
tap s99_lock2
tap s99_lock2
tap s99_lock3
tap s99_lock3
tap s99_enter1
expect sound sndOpenbox
expect flag ibox_99 true
expect hidden s99_note
expect frame 6
tap s99_getkey2
expect frame 7
tap s99_back1
tap s99_box
expect frame 7
tap s99_back1
tap s99_key2
tap s99_door
expect sound sndOpendoor
expect frame 8
tap s99_endlevel
expect levelend 99
)";

// Plays the walk's lines; each expectation is checked as the runner checks it ("expect sound"
// looks among the sounds played since the last one).
void play(FakeHost& host, const std::string& walk) {
  std::istringstream lines(walk);
  std::string line;
  std::vector<std::string> played;
  for (int n = 1; std::getline(lines, line); ++n) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty() || w[0][0] == '#') continue;
    SCOPED_TRACE("line " + std::to_string(n) + ": " + line);
    for (auto& s : host.sounds()) played.push_back(s);
    if (w[0] == "tap") {
      host.tap(w[1]);
      if (::testing::Test::HasFatalFailure()) return;
    } else if (w[1] == "frame") {
      EXPECT_EQ(host.frame(), std::stoi(w[2]));
    } else if (w[1] == "flag") {
      EXPECT_EQ(host.flag(w[2]), w[3] == "true");
    } else if (w[1] == "visible" || w[1] == "hidden") {
      EXPECT_EQ(host.find(w[2]) != nullptr, w[1] == "visible") << w[2];
    } else if (w[1] == "text") {
      auto* t = host.find<rt::TextField>(w[2]);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->text(), w.size() > 3 ? w[3] : "");
    } else if (w[1] == "sound") {
      EXPECT_NE(std::find(played.begin(), played.end(), w[2]), played.end()) << w[2];
      played.clear();
    } else if (w[1] == "levelend") {
      EXPECT_EQ(host.levelEnds, std::vector<int>{std::stoi(w[2])});
    } else {
      FAIL() << "unknown line";
    }
  }
}

TEST(KitWalk, TestRoomFromEntryToLevelEnd) {
  auto library = loadTestRoom();
  rt::TimelineDef none;
  EXPECT_EQ(rt::checkContent(*library, none, [](const std::string&) { return false; }), std::vector<std::string>{})
      << "hotspots on the stage, big enough and uncovered";
  FakeHost host({1, 8, 1}, library, "kit_room", "kit_closeup");
  auto room = writeRoom(host);
  EXPECT_EQ(room->check(), std::vector<std::string>{}) << "the tables and the data agree";
  host.start();
  play(host, kWalk);
}

}  // namespace
