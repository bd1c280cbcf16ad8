#pragma once
// Native SDK bridges: contexts by id, calls by function name, status events on a later tick.
#include <nlohmann/json.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

using json = nlohmann::json;

struct StatusEvent {
  std::string code;
  std::string level;  // readable: for the log
  int status = 0;     // the native part's own code for what happened (an SDK's error code); 0: none
};

class BridgeContext {
public:
  virtual ~BridgeContext() = default;
  // Calls a native function by name; the answer is whatever the native side returns (often null).
  virtual json call(const std::string& function, const std::vector<json>& args = {}) = 0;
  // Status events are delivered by Bridges::poll(), never from inside call().
  virtual void onStatus(std::function<void(const StatusEvent&)> listener) = 0;
  virtual void dispose() = 0;
};

class Bridges {
public:
  virtual ~Bridges() = default;
  // Null when no native part answers to that id.
  virtual std::shared_ptr<BridgeContext> create(const std::string& id) = 0;
  // Delivers queued status events.
  virtual void poll() = 0;
};

}  // namespace platform
