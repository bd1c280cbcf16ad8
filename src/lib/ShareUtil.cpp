/*
 * Turns a request to rate, share, or view a store or walkthrough page into one link, chosen from
 * the platform, country, target store and configuration record, then passes it to the link opener
 * or the share service. The record and the statistics may both be absent, so they are checked at
 * each use. walkthrough() ties the parts together: depending on isRated and the configuration it
 * asks for a rating or opens the page, and both routes end by marking the player as rated. init()
 * must run before a YES_SHARE event can reach share_1().
 */
#include "lib/ShareUtil.h"

#include <functional>

#include "lib/AdManifest.h"
#include "lib/Dispatcher.h"
#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/LinkOpener.h"
#include "lib/LocationUtil.h"
#include "lib/Log.h"
#include "lib/ManifestLoader.h"
#include "lib/MyShare.h"
#include "lib/MyStatistics.h"
#include "lib/services.h"

namespace lib {
namespace {

std::string textOr(const Text& t) { return t.value_or(""); }

// The texts of the rating, walkthrough and share dialogs by language; the first row serves
// "en" and every code without a row of its own.
struct Texts {
  const char* language;
  const char* rateMessage;  // the rate-for-walkthrough alert
  const char* walkthroughTitle;
  const char* walkthroughMessage;
  const char* walkthroughYes;
  const char* walkthroughNo;
  const std::string* shareTitle;
  const char* shareLead;
};

// The rows hold pointers to the title settings, so a title filled in after the table is first
// built is still picked up. Matching is exact: "zh" alone gets the English row.
const Texts& textsFor(const std::string& language) {
  static const char* const kEnTitle = "Walkthrough";
  static const char* const kEnMessage = "Do you want see the walkthrough video now?";
  static const Texts kTexts[] = {
      {"en", "Give us 5 star rate, you will get walkthrough!", kEnTitle, kEnMessage, "YES", "NO",
       &LibConsts::APP_NAME_EN, "Try to beat my Highscore in: "},
      {"zh-CN", "给我们一个五星评价, 你将得到 通关秘籍!", "通关秘籍", "您想现在观看 通关秘籍 视频吗?", "是", "不",
       &LibConsts::APP_NAME_CN, "小伙伴们, 快来挑战我的战绩吧: "},
      {"zh-TW", "给我们一个五星评价, 你將得到 通关秘籍!", "通關秘籍", "您想現在觀看 通關秘籍 視頻嗎?", "是", "不",
       &LibConsts::APP_NAME_TW, "小伙伴們, 快來挑戰我的戰績吧: "},
      // The walkthrough question has no Russian or Italian texts.
      {"ru", "Дайте нам 5 играют главные роли тариф, вы получите ответ!", kEnTitle, kEnMessage, "YES", "NO",
       &LibConsts::APP_NAME_RU, "Попробуй побить мой рекорд: "},
      {"it", "Dacci tasso di 5 stelle, si otterrà risposta!", kEnTitle, kEnMessage, "YES", "NO",
       &LibConsts::APP_NAME_IT, "Prova a battere il mio punteggio più alto in: "},
  };
  for (const Texts& t : kTexts)
    if (language == t.language) return t;
  return kTexts[0];
}

// Looked up on each call, so the texts follow the language reported at that moment.
const Texts& texts() { return textsFor(LocationUtil::language()); }

void alert(const std::string& title, const std::string& message, const std::string& first,
           std::function<void()> firstAction, const std::string& second, std::function<void()> secondAction) {
  platform::Dialogs* dialogs = services().dialogs;
  // Without a dialog service neither action runs, so a caller's "Yes" branch is never taken by
  // default.
  if (!dialogs) {
    Log::error("ShareUtil", title, "not shown: no dialog service");
    return;
  }
  dialogs->alert(title, message, first, std::move(firstAction), second, std::move(secondAction));
}

// Empty while there is no record or it names no walkthrough; the openLink callers pass that on
// unchanged.
std::string walkthroughAddress() { return LibConsts::manifest ? textOr(LibConsts::manifest->walkthrough) : ""; }

// Without statistics the player counts as not rated, and markRated() has nowhere to keep the
// answer.
bool isRated() { return LibConsts::statistics && LibConsts::statistics->isRated(); }

void markRated() {
  if (LibConsts::statistics) LibConsts::statistics->setIsRated(true);
}

}  // namespace

void ShareUtil::gotoMarket(const Text& id) {
  const std::string target = textOr(id);
  const std::string& store = LibConsts::targetAppStore;
  std::string link;
  // The order matters: iOS is decided before the country, and the country before the target store.
  // In China off iOS the configured sequel_app is used and id plays no part.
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
  // Traced only when openLink reports success.
  if (openLink("gotoMarket", link)) trace("gotoMarket", link);
}

void ShareUtil::MOREGAMES() {
  const Text& byCountry = ManifestLoader::cur_promotion_app_by_country;
  // The country's promotion wins over the record and works even before a record exists.
  if (byCountry && !byCountry->empty()) {
    openStoreOrWebTarget("MOREGAMES", *byCountry);
    return;
  }
  const AdManifest* m = LibConsts::manifest.get();
  if (!m) {
    Log::error("MOREGAMES", "nothing opened: no configuration record yet");
    return;
  }
  const std::string& store = LibConsts::targetAppStore;
  // For Google this switch outranks is_moregame_target_one: with both on, Google opens url_allgame
  // while Apple, handled below, opens url_moregame.
  if (m->is_moregame_linkto_all_apps && store == LibConsts::TARGET_APP_STORE_GOOGLE) {
    openLink("MOREGAMES", textOr(m->url_allgame));
    return;
  }
  std::string link;
  // Apple and Google take complete addresses from the record, whereas Amazon and Samsung take
  // identifiers that GameURLs builds into pages. A target store matching none of the four falls
  // back to this game's own page.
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

void ShareUtil::init() {
  Dispatcher::eventDispatcher().addEventListener(YES_SHARE, "ShareUtil.share_1", [](rt::Event&) { share_1(); });
}

void ShareUtil::rate() {
  const AdManifest* m = LibConsts::manifest.get();
  // With no record yet, the call also goes to MOREGAMES(), which may then open nothing and log an
  // error.
  if (!m || !m->is_enable_illegal_rate) {
    MOREGAMES();
    return;
  }
  const std::string& store = LibConsts::targetAppStore;
  std::string link;
  // As in gotoMarket(), iOS is tested first, so targetAppStore matters only on other platforms.
  if (LibConsts::isIOS) link = GameURLs::getIosAppStoreReviewUrl();
  else if (store == LibConsts::TARGET_APP_STORE_AMAZON) link = GameURLs::getAmazonAppStoreReviewUrl();
  else if (store == LibConsts::TARGET_APP_STORE_SAMSUNG) link = GameURLs::getSamsungAppStoreReviewUrl();
  else link = GameURLs::getGooglePlayReviewUrl();
  openLink("rate", link);
}

void ShareUtil::walkthrough() {
  const AdManifest* m = LibConsts::manifest.get();
  // A player already marked as rated goes straight to the page, as does everyone while the record
  // is absent or the switch is off.
  if (isRated() || !m || !m->is_enable_illegal_rate) {
    showWalkthrough();
    return;
  }
  // "Yes" sends the player to rate; the next walkthrough() finds isRated and opens the page.
  alert("Rate", texts().rateMessage, "No", {}, "Yes", [] {
    // rate() returns nothing, so pressing "Yes" is what marks the player, whatever page opened.
    // "No" has an empty action: isRated stays false and the next walkthrough() asks again.
    rate();
    markRated();
    if (LibConsts::statistics) LibConsts::statistics->setIsAlreadyClickRatePromt(true);
  });
}

void ShareUtil::showWalkthrough() {
  openLink("showWalkthrough", walkthroughAddress(), true);
  // Done whatever openLink returned, so later walkthrough() calls skip the rating request.
  markRated();
}

void ShareUtil::walkthrough_ignore_rate() {
  const Texts& t = texts();
  // Declining does nothing, and accepting leaves the statistics untouched, so this route can be
  // used without affecting what walkthrough() does next.
  alert(t.walkthroughTitle, t.walkthroughMessage, t.walkthroughYes, [] { showWalkthrough_ignore_rate(); },
        t.walkthroughNo, {});
}

void ShareUtil::showWalkthrough_ignore_rate() { openLink("showWalkthrough_ignore_rate", walkthroughAddress(), true); }

void ShareUtil::share_1() {
  trace("share_1");
  const Texts& t = texts();
  const std::string& store = LibConsts::targetAppStore;
  std::string link;
  if (LibConsts::isIOS) {
    link = GameURLs::getIosAppStoreProductUrl();
  } else if (LocationUtil::isLocatedInChina()) {
    link = LibConsts::manifest ? textOr(LibConsts::manifest->app_link) : "";
    // Only this link comes from the configuration; the other branches get theirs from GameURLs.
    // The log gives its length, not its text.
    if (!platform::isOpenableUrl(link)) {
      // A broken or hostile configured link is never shared: this game's own page instead.
      Log::error("share_1: a link of", link.size(), "characters has no openable scheme, the store page is shared");
      link = GameURLs::getGooglePlayProductUrl();
    }
  } else if (store == LibConsts::TARGET_APP_STORE_AMAZON) {
    link = GameURLs::getAmazonAppStoreProductUrl();
  } else {
    link = GameURLs::getGooglePlayProductUrl();
  }
  const std::string platformWord = LibConsts::isIOS ? "ios" : "android";
  // With English texts, the title "Foo" and iOS this gives "Try to beat my Highscore in: #Foo# for
  // ios @ " followed by the link. shareLead brings its own trailing space, so none is added before
  // the first "#".
  const std::string text = std::string(t.shareLead) + "#" + *t.shareTitle + "#" + " for " + platformWord + " @" + " " + link;
  MyShare::getInstance().shareText(*t.shareTitle, text, "Share");
}

}  // namespace lib
