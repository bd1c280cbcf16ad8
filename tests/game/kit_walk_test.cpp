// A small room written only with the kit, played by taps from its entry frame to its level
// end. The walk is in the headless runner's words; tests/app plays the same file through the
// runner itself.
#include <gtest/gtest.h>

#include <sstream>

#include "game/rooms/kit_test_room.h"

namespace {

using namespace game::rooms;
using kit_test::FakeHost;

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
    } else if (w[1] == "value" && w[2] == "levelend") {
      EXPECT_EQ(host.levelEnds, std::vector<int>{std::stoi(w[3])});
    } else {
      FAIL() << "unknown line";
    }
  }
}

TEST(KitWalk, TestRoomFromEntryToLevelEnd) {
  auto library = kit_test::loadTestRoom();
  rt::TimelineDef none;
  EXPECT_EQ(rt::checkContent(*library, none, [](const std::string&) { return false; }), std::vector<std::string>{})
      << "hotspots on the stage, big enough and uncovered";
  FakeHost host({1, 8, 1}, library, "kit_room", "kit_closeup");
  auto room = kit_test::writeRoom(host);
  EXPECT_EQ(room->check(), std::vector<std::string>{}) << "the tables and the data agree";
  host.start();
  play(host, kit_test::walkScript());
}

}  // namespace
