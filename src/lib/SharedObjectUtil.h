#pragma once
// One key at a time of a named local store; every write is flushed before it returns.
#include <optional>
#include <string>

#include "lib/Conversions.h"

namespace lib {

class SharedObjectUtil {
public:
  SharedObjectUtil() = delete;
  // Every key of the store as one object; empty when the store is new or unreadable.
  static json getSharedObjectData(const std::string& store);
  // Nothing when the key is absent or the store cannot be read.
  static std::optional<json> getProperty(const std::string& store, const std::string& key);
  // Sets and flushes one key; false (with an error line) when it could not be made durable, and
  // the value is then kept for the run and flushed with the store's next flush that succeeds.
  static bool setProperty(const std::string& store, const std::string& key, const json& value);
  static bool removeProperty(const std::string& store, const std::string& key);
  static bool clear(const std::string& store);
};

}  // namespace lib
