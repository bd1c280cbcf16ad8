/*
 * Tests a link before handing it over: openLink turns down an empty link, an unopenable address
 * and an absent link service, in that order, and logs the reason. openStoreOrWebTarget picks the
 * store or this path by the target's prefix.
 */
#include "lib/LinkOpener.h"

#include "lib/Log.h"
#include "lib/ShareUtil.h"
#include "lib/build_settings.h"
#include "lib/services.h"

namespace lib {

bool openLink(const char* caller, const std::string& link, bool newWindow) {
  if (link.empty()) {
    Log::error(caller, "nothing opened: the target is empty");
    return false;
  }
  if (!platform::isOpenableUrl(link)) {
    Log::error(caller, "nothing opened: a link of", link.size(), "characters has no openable scheme");
    return false;
  }
  if (!services().links) {
    Log::error(caller, "nothing opened: no link service");
    return false;
  }
  return services().links->open(link, newWindow);
}

// rfind limited to position 0 can match only at the start, which makes this a prefix test.
bool isStoreIdentifier(const std::string& target) { return target.rfind(settings::kStoreIdPrefix, 0) == 0; }

void openStoreOrWebTarget(const char* caller, const std::string& target) {
  if (isStoreIdentifier(target)) ShareUtil::gotoMarket(target);
  else openLink(caller, target);
}

}  // namespace lib
