/*
 * Reads and writes the unlock flags through SharedObjectUtil and turns its exceptions into log
 * lines and plain results. Reading starts from an array that is all false, so each early return
 * leaves every level locked.
 */
#include "game/progress_store.h"

#include <exception>

#include "lib/Conversions.h"
#include "lib/Log.h"
#include "lib/SharedObjectUtil.h"

namespace game {
namespace {

// Only a plain yes opens a level: "false", "no", 0 and -1 are all stored by someone meaning no.
bool unlocks(const lib::json& value) { return value == true || value == "true"; }

}  // namespace

std::array<bool, 21> ProgressStore::read() {
  std::array<bool, 21> unlocked{};
  lib::json data;
  try {
    data = lib::SharedObjectUtil::getSharedObjectData(kName);
  } catch (const std::exception& e) {
    lib::Log::error("progress store", kName, "could not be read:", e.what(), "- levels 2 to 20 stay locked");
    return unlocked;
  }
  if (!data.is_object() || data.empty()) return unlocked;
  // Starts at 2 because level 1 has no key; its entry stays false and says nothing about level 1.
  for (int level = 2; level <= 20; ++level) {
    auto it = data.find(keyOf(level));
    // The end test must come first, since a missing key gives an iterator that cannot be
    // dereferenced.
    unlocked[static_cast<std::size_t>(level)] = it != data.end() && unlocks(*it);
  }
  return unlocked;
}

bool ProgressStore::unlock(int level) {
  bool ok = false;
  try {
    ok = lib::SharedObjectUtil::setProperty(kName, keyOf(level), true);
  } catch (const std::exception& e) {
    lib::Log::error("progress store", kName, keyOf(level), "could not be written:", e.what());
  }
  // Reached by both kinds of failure: a false result logs this line alone, an exception logs its
  // own reason first.
  if (!ok)
    lib::Log::error("progress store", kName, "flush failed:", keyOf(level),
                    "stays open in this run and is written with the next save that succeeds");
  return ok;
}

}  // namespace game
