#pragma once
// One native part reached through the bridge service by its id. The context is created on
// the first call; while no native part answers to the id every call is skipped, with one
// log line, and gives null.
#include <memory>
#include <string>
#include <vector>

#include "lib/Conversions.h"
#include "platform/bridges.h"

namespace lib {

class NativeBridge {
public:
  explicit NativeBridge(std::string id) : id_(std::move(id)) {}

  const std::string& id() const { return id_; }
  json call(const std::string& function, const std::vector<json>& args = {});
  // Whether a native part answers to the id (creates the context when it can).
  bool available();
  // Disposes the context; the next call creates a new one.
  void release();

private:
  platform::BridgeContext* context();

  std::string id_;
  std::shared_ptr<platform::BridgeContext> context_;
  bool reportedMissing_ = false;
};

}  // namespace lib
