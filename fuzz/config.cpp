// The configuration text as the server or the stored copy gives it: refused whole, or applied
// key by key to the record, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/AdManifest.h"
#include "lib/ManifestUtil_IOS.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEcho(false);
  platform::clearLogRecord();
  const std::string text(reinterpret_cast<const char*>(data), size);
  lib::json object;
  if (!lib::ManifestUtil_IOS::whyUnusable(text, object).empty()) return 0;
  lib::ManifestUtil_IOS::dropWrongKinds(object, "fuzz");
  lib::AdManifest record;
  record.apply(object);
  return 0;
}
