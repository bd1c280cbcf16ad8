/*
 * Changes go to stores_ first, and save() then copies the whole store to saved_, which stands for
 * what was written. When writes fail the change stays readable in stores_ and the store's name
 * waits in pending_, until a later save of that store or flushPending() succeeds.
 */
#include "platform/memory_storage.h"

#include "platform/log.h"

namespace platform {

std::optional<json> MemoryStorage::get(const std::string& store, const std::string& key) {
  auto found = stores_.find(store);
  // The key is checked first because operator[] below would insert a null for a missing one.
  if (found == stores_.end() || !found->second.contains(key)) return std::nullopt;
  return found->second[key];
}

bool MemoryStorage::save(const std::string& store) {
  if (failWrites_) {
    logLine("Error Log:\tstorage: could not write store \"" + store + "\": writes are failing");
    pending_.insert(store);
    return false;
  }
  pending_.erase(store);
  auto found = stores_.find(store);
  // A cleared store has no entry left, so its saved copy goes too.
  if (found == stores_.end()) saved_.erase(store);
  else saved_[store] = found->second;
  return true;
}

bool MemoryStorage::set(const std::string& store, const std::string& key, const json& value) {
  if (std::string why = whyNotStorable(key, value); !why.empty()) {
    logLine("Error Log:\tstorage: refused to store \"" + key + "\" in \"" + store + "\": " + why);
    return false;
  }
  auto& data = stores_[store];
  // A store just created by operator[] is JSON null, not yet an object.
  if (!data.is_object()) data = json::object();
  data[key] = value;
  return save(store);
}

bool MemoryStorage::remove(const std::string& store, const std::string& key) {
  auto found = stores_.find(store);
  if (found != stores_.end()) found->second.erase(key);
  return save(store);
}

bool MemoryStorage::clear(const std::string& store) {
  stores_.erase(store);
  return save(store);
}

bool MemoryStorage::flushPending() {
  for (auto it = pending_.begin(); it != pending_.end();) {
    // The name is copied and the iterator advanced first, since a successful save() erases this
    // very element.
    const std::string store = *it++;
    save(store);
  }
  return pending_.empty();
}

json MemoryStorage::all(const std::string& store) {
  auto found = stores_.find(store);
  return found == stores_.end() ? json::object() : found->second;
}

}  // namespace platform
