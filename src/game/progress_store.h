#pragma once
// The progress store `savedstuff`: the local store "Marlwick_kqv_origin" with the unlock flags
// "level2" .. "level20". It is the only thing of the game that outlives a run.
#include <array>
#include <string>

namespace game {

class ProgressStore {
public:
  static constexpr const char* kName = "Marlwick_kqv_origin";
  static std::string keyOf(int level) { return "level" + std::to_string(level); }

  // The unlock flags by level (index 2..20; 0 and 1 unused). Only a store that holds data
  // is read: a level is unlocked by true or the text "true", and locked by anything else or a
  // missing key. A store that cannot be read unlocks nothing and says why in the log; it never
  // stops the caller.
  std::array<bool, 21> read();
  // Stores true under the level's key and flushes it. False, with a log line, when it could
  // not be made durable: the level stays open in this run, and the next save of the store
  // that succeeds (the next unlock) writes it too.
  bool unlock(int level);
};

}  // namespace game
