// The real game killed with SIGKILL at random moments while it plays the whole game and saves
// each level it ends. Its progress store must always read back, and hold every unlock that was
// in it before the kill. ESC_KILL_ROUNDS sets how many kills (default 8).
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "child.h"
#include "game/progress_store.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The unlocked levels of a store file; false when the file is there but is no JSON object.
bool readUnlocks(const std::string& file, std::set<std::string>& out) {
  std::ifstream in(file);
  if (!in) return true;  // not written yet
  json store = json::parse(in, nullptr, false);
  if (store.is_discarded() || !store.is_object()) return false;
  for (const auto& [key, value] : store.items())
    if (value == true) out.insert(key);
  return true;
}

TEST(KilledGame, ProgressKeepsEveryUnlockItHadBeforeTheKill) {
  const char* rounds = std::getenv("ESC_KILL_ROUNDS");
  const int total = rounds && *rounds ? std::atoi(rounds) : 8;
  std::mt19937 random(20261227);
  TempDir data, work;
  const std::string store = data.file(std::string(game::ProgressStore::kName) + ".json");
  const std::vector<std::string> play{"--headless", "--ads", "fill", "--data-dir", data.path, "--script",
                                      std::string(ESC_TEST_DIR) + "/scripts/whole_game.txt"};
  // One whole run, on a directory of its own, tells how long a game takes on this machine as loaded
  // as it is now, so that the kills land all over the game on a quiet machine and a busy one alike.
  std::chrono::milliseconds whole{};
  {
    TempDir own;
    std::vector<std::string> once = play;
    once[4] = own.path;
    const auto start = std::chrono::steady_clock::now();
    Child game(once);
    game.closeInput();
    game.readAll();
    ASSERT_EQ(game.wait(), 0) << game.err();
    whole = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  }
  std::set<std::string> had;
  int killed = 0;
  for (int round = 0; round < total; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto until = std::chrono::steady_clock::now() +
                       whole * std::uniform_real_distribution<double>(0.04, 0.95)(random);
    {
      Child game(play);
      game.closeInput();
      int status = 0;
      bool ended = false;
      while (std::chrono::steady_clock::now() < until && !(ended = ::waitpid(game.pid(), &status, WNOHANG) > 0)) {
        // What a reader sees while the game writes is always a whole store.
        ASSERT_TRUE(readUnlocks(store, had)) << "a broken store while the game ran";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (!ended) {
        ::kill(game.pid(), SIGKILL);
        ++killed;
      }
      game.wait();
    }
    std::set<std::string> after;
    ASSERT_TRUE(readUnlocks(store, after)) << "a broken store after the kill";
    for (const auto& level : had) EXPECT_TRUE(after.count(level)) << level << " was lost";
    for (const auto& entry : fs::directory_iterator(data.path))
      EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();

    // The next start reads every unlock, and the store is not moved aside.
    std::string check;
    for (const auto& level : after) check += "expect store " + std::string(game::ProgressStore::kName) + " " + level + " true\n";
    std::ofstream(work.file("check.txt")) << check;
    Child next({"--headless", "--data-dir", data.path, "--script", work.file("check.txt")});
    next.closeInput();
    const auto out = next.readAll();
    EXPECT_EQ(next.wait(), 0) << (out.empty() ? next.err() : out.back());
    had.insert(after.begin(), after.end());
  }
  EXPECT_GT(killed, total / 2) << "most rounds should end in a kill";
  EXPECT_FALSE(had.empty()) << "no level was ever saved";
}

}  // namespace
}  // namespace apptest
