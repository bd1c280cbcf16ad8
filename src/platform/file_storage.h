#pragma once
// Stores as JSON files, one per store: <dir>/<store>.json. Every write is made durable
// (temporary file, fsync, rename, fsync of the directory), so a crash leaves the old or the
// new store, never a broken one. A store is read once and then served from memory.
#include <cstddef>
#include <map>
#include <set>

#include "platform/storage.h"

namespace platform {

// The largest store file that is read or written, far above any real store (a few kilobytes):
// anything bigger is not one of ours.
inline constexpr std::size_t kMaxStoreBytes = 4 << 20;

// The names of a store's files in the data directory, made and recognised here alone: the
// store's name escaped, so that no name can reach outside the directory, and ".json"; while a
// write is under way, that and ".tmp-" and six letters or digits.
std::string storeFileName(const std::string& store);
// The temporary file's name for mkostemp, its six letters or digits still "XXXXXX".
std::string temporaryFileTemplate(const std::string& store);
// Whether the name is one that temporaryFileTemplate gives, of any store: nothing else in the
// directory is the game's to remove.
bool isTemporaryFileName(const std::string& name);

class FileStorage : public Storage {
public:
  // The directory is created at the first write. Temporary files that killed writes left in it
  // are removed.
  explicit FileStorage(std::string dir);

  std::optional<json> get(const std::string& store, const std::string& key) override;
  bool set(const std::string& store, const std::string& key, const json& value) override;
  bool remove(const std::string& store, const std::string& key) override;
  bool clear(const std::string& store) override;
  json all(const std::string& store) override;
  bool flushPending() override;

  // The file of a store (storeFileName in the directory).
  std::string pathOf(const std::string& store) const;

private:
  json& load(const std::string& store);
  // Replaces the cached data with next and writes it; false unless durable.
  bool write(const std::string& store, json& data, json next);
  // Puts the store's cached data in its file; false unless durable.
  bool save(const std::string& store);

  std::string dir_;
  std::map<std::string, json> cache_;
  // Stores whose file is kept as it is for this run: it could not be read, or was broken and
  // could not be moved aside.
  std::set<std::string> unwritable_;
  // Stores whose last write failed: their cached data is newer than their file.
  std::set<std::string> pending_;
};

// An advisory lock on a data directory (on the file ".lock" in it), held while this object
// lives, so that one game at a time keeps its stores there. The system lets go of it when the
// process ends, however it ends. A game that cannot hold it must not use the directory.
class DirectoryLock {
public:
  // Creates the directory if need be.
  explicit DirectoryLock(const std::string& dir);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Another running process holds the lock.
  bool busy() const { return busy_; }
  // Why the lock is not held; empty when it is.
  const std::string& why() const { return why_; }

private:
  int fd_ = -1;
  bool busy_ = false;
  std::string why_;
};

}  // namespace platform
