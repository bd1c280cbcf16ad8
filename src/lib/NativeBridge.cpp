/*
 * Forwards named calls to a native context that is created on demand and dropped by release.
 */
#include "lib/NativeBridge.h"

#include "lib/Log.h"
#include "lib/services.h"

namespace lib {

platform::BridgeContext* NativeBridge::context() {
  // While there is no context, each call tries again, so a bridge service that is set later is
  // still picked up.
  if (!context_ && services().bridges) context_ = services().bridges->create(id_);
  if (!context_ && !reportedMissing_) {
    reportedMissing_ = true;
    Log::traced("native", id_, "is not supported here: its calls are skipped");
  }
  return context_.get();
}

bool NativeBridge::available() { return context() != nullptr; }

json NativeBridge::call(const std::string& function, const std::vector<json>& args) {
  platform::BridgeContext* c = context();
  return c ? c->call(function, args) : json(nullptr);
}

void NativeBridge::release() {
  if (context_) context_->dispose();
  context_.reset();
  // Lets a part found missing after the release be logged once more.
  reportedMissing_ = false;
}

}  // namespace lib
