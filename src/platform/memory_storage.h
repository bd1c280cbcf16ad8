#pragma once
// Stores that live only as long as the process: tests, and runs without a data directory.
#include <map>

#include "platform/storage.h"

namespace platform {

class MemoryStorage : public Storage {
public:
  std::optional<json> get(const std::string& store, const std::string& key) override;
  bool set(const std::string& store, const std::string& key, const json& value) override;
  bool remove(const std::string& store, const std::string& key) override;
  bool clear(const std::string& store) override;
  json all(const std::string& store) override;

  // While on, every change fails as a full disk would: false, a log line, the store unchanged.
  void failWrites(bool fail) { failWrites_ = fail; }

private:
  bool writable(const std::string& store);

  std::map<std::string, json> stores_;
  bool failWrites_ = false;
};

}  // namespace platform
