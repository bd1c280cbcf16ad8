/*
 * Implements the parts of the settings record that take more than a plain assignment: announcing
 * the manifest result, composing the server base and restoring initial values.
 */
#include "lib/LibConsts.h"

#include "lib/AdManifest.h"
#include "lib/Dispatcher.h"
#include "lib/MyStatistics.h"
#include "lib/OlvEvent.h"
#include "lib/build_settings.h"
#include "lib/services.h"

namespace lib {

void LibConsts::setIsLoadMinifestOk(bool ok) {
  // Stored before the dispatch, so a listener that reads isLoadMinifestOk() sees the new value.
  isLoadMinifestOk_ = ok;
  OlvEvent e(OlvEvent::LOAD_MANIFEST_AD_OK, ok);
  Dispatcher::eventDispatcher().dispatchEvent(e);
}

std::string LibConsts::configServerBase() {
  std::string base = services().configBase.empty() ? settings::kConfigServerBase : services().configBase;
  // The empty test comes first because back() is undefined on an empty string.
  if (base.empty() || base.back() != '/') base += '/';
  return base;
}

void LibConsts::reset() {
// Expands the same list that declares the members, so a field added there is reset as well.
#define ESC_RESET(type, name, init) name = init;
  ESC_LIBCONSTS_FIELDS(ESC_RESET)
#undef ESC_RESET
  isLoadMinifestOk_ = false;
}

}  // namespace lib
