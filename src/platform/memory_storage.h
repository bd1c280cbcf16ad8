#pragma once
// Stores that live only as long as the process: tests, and runs without a data directory.
#include <map>
#include <set>

#include "platform/storage.h"

namespace platform {

class MemoryStorage : public Storage {
public:
  std::optional<json> get(const std::string& store, const std::string& key) override;
  bool set(const std::string& store, const std::string& key, const json& value) override;
  bool remove(const std::string& store, const std::string& key) override;
  bool clear(const std::string& store) override;
  json all(const std::string& store) override;
  bool flushPending() override;

  // While on, every change fails as on a full disk: false and a log line. The change holds in
  // the running game all the same and is saved with the next change of its store that succeeds.
  void failWrites(bool fail) { failWrites_ = fail; }
  // A later start of the game: the stores as the last changes that succeeded saved them.
  void restart() { stores_ = saved_; }

private:
  // Saves the store as it now is; false (with a log line) while writes fail.
  bool save(const std::string& store);

  std::map<std::string, json> stores_;
  std::map<std::string, json> saved_;
  std::set<std::string> pending_;  // stores whose last save failed
  bool failWrites_ = false;
};

}  // namespace platform
