#include "lib/ShareUtil.h"

#include "lib/AdManifest.h"
#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/LocationUtil.h"
#include "lib/Log.h"
#include "lib/ManifestLoader.h"
#include "lib/build_settings.h"
#include "lib/services.h"

namespace lib {
namespace {

// Hands a link to the link service when there is one to open and its scheme may be opened.
// Links come from configuration values, so a refused one is logged by length only.
bool openLink(const char* caller, const std::string& link) {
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
  return services().links->open(link);
}

std::string textOr(const Text& t) { return t.value_or(""); }

}  // namespace

void ShareUtil::gotoMarket(const Text& id) {
  const std::string target = textOr(id);
  const std::string& store = LibConsts::targetAppStore;
  std::string link;
  if (LibConsts::isIOS) {
    link = GameURLs::appStorePage(target);
  } else if (LocationUtil::isLocatedInChina()) {
    link = LibConsts::manifest ? textOr(LibConsts::manifest->sequel_app) : "";
  } else if (store == LibConsts::TARGET_APP_STORE_AMAZON) {
    link = GameURLs::amazonPage(target);
  } else if (store == LibConsts::TARGET_APP_STORE_SAMSUNG) {
    link = GameURLs::samsungPage(target);
  } else {
    link = GameURLs::googlePlayPage(target);
  }
  if (openLink("gotoMarket", link)) trace("gotoMarket", link);
}

void ShareUtil::MOREGAMES() {
  const Text& byCountry = ManifestLoader::cur_promotion_app_by_country;
  if (byCountry && !byCountry->empty()) {
    if (byCountry->rfind(settings::kStoreIdPrefix, 0) == 0) gotoMarket(byCountry);
    else openLink("MOREGAMES", *byCountry);
    return;
  }
  const AdManifest* m = LibConsts::manifest.get();
  if (!m) {
    Log::error("MOREGAMES", "nothing opened: no configuration record yet");
    return;
  }
  const std::string& store = LibConsts::targetAppStore;
  if (m->is_moregame_linkto_all_apps && store == LibConsts::TARGET_APP_STORE_GOOGLE) {
    openLink("MOREGAMES", textOr(m->url_allgame));
    return;
  }
  std::string link;
  if (store == LibConsts::TARGET_APP_STORE_APPLE || store == LibConsts::TARGET_APP_STORE_GOOGLE)
    link = textOr(m->is_moregame_target_one ? m->url_moregame : m->url_allgame);
  else if (store == LibConsts::TARGET_APP_STORE_AMAZON)
    link = GameURLs::amazonPage(textOr(m->url_moregame_amazon));
  else if (store == LibConsts::TARGET_APP_STORE_SAMSUNG)
    link = GameURLs::samsungPage(textOr(m->url_moregame_samsung));
  else
    link = GameURLs::googlePlayPlainPage(GameURLs::PLAY_APP_ID);
  openLink("MOREGAMES", link);
}

}  // namespace lib
