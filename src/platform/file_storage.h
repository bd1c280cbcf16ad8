#pragma once
// Stores as JSON files, one per store: <dir>/<store>.json. Every write is made durable
// (temporary file, fsync, rename, fsync of the directory), so a crash leaves the old or the
// new store, never a broken one. A store is read once and then served from memory.
#include <map>

#include "platform/storage.h"

namespace platform {

class FileStorage : public Storage {
public:
  // The directory is created at the first write.
  explicit FileStorage(std::string dir);

  std::optional<json> get(const std::string& store, const std::string& key) override;
  bool set(const std::string& store, const std::string& key, const json& value) override;
  bool remove(const std::string& store, const std::string& key) override;
  bool clear(const std::string& store) override;
  json all(const std::string& store) override;

  // The file of a store. Names are escaped so that no name can reach outside the directory.
  std::string pathOf(const std::string& store) const;

private:
  json& load(const std::string& store);
  // Replaces the file (and the cached data) with next; false unless durable.
  bool write(const std::string& store, json& data, json next);

  std::string dir_;
  std::map<std::string, json> cache_;
};

}  // namespace platform
