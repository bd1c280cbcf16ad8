#pragma once
// Named key-value stores that outlive the process.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

using json = nlohmann::json;

// A stored value is null, a Boolean, a number or a text.
class Storage {
public:
  virtual ~Storage() = default;
  // Absent key (or unreadable store) gives nullopt.
  virtual std::optional<json> get(const std::string& store, const std::string& key) = 0;
  // Each change is flushed before it returns; false (with a log line) when it could not be made
  // durable. The change holds in the running game all the same, and the next change of the
  // store that is flushed takes it along.
  virtual bool set(const std::string& store, const std::string& key, const json& value) = 0;
  virtual bool remove(const std::string& store, const std::string& key) = 0;
  virtual bool clear(const std::string& store) = 0;
  // Every key of a store, as one object (empty when the store is missing or unreadable).
  virtual json all(const std::string& store) = 0;
  // Writes again every store whose last write failed, as the game ends: space may have come
  // back since. False (with a log line) when one still could not be written.
  virtual bool flushPending() = 0;
};

// Why a value cannot be stored under a key (not a plain value, not a finite number, text that
// is not UTF-8); empty when it can.
std::string whyNotStorable(const std::string& key, const json& value);


}  // namespace platform
