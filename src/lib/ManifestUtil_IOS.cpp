/*
 * Brings the shared AdManifest record from stored or default values to downloaded ones, then
 * starts ads and promotions from it. initialize fills the record and sends one request; the answer
 * ends in onResponse or onFailure, and both publish the outcome through LibConsts and call
 * startAdManagers, which acts once per loader. Text has to pass whyUnusable and dropWrongKinds
 * before it reaches the record. The dialog answers read that record too, so initialize has to come
 * before them.
 */
#include "lib/ManifestUtil_IOS.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "lib/AdManifest.h"
#include "lib/Delay.h"
#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/LinkOpener.h"
#include "lib/LocationUtil.h"
#include "lib/Log.h"
#include "lib/PromotionUtil_IOS.h"
#include "lib/Root.h"
#include "lib/SharedObjectUtil.h"
#include "lib/VideoMediation.h"
#include "lib/services.h"
#include "platform/json_text.h"

namespace lib {
namespace {

// The dialog texts by language; the first row serves "en" and every other code.
struct PromotionTexts {
  const char* language;
  const std::string* name;
  const char* titleHead;  // start-up title: head, the display title, tail
  const char* titleTail;
  const char* gameTitle;  // the in-game title; null: the start-up title
  const char* lead;       // message: lead, "<<", the display title, ">>"
};

// Matches the whole code, so "fr" or a bare "zh" gets the English row. The rows point at the
// LibConsts names instead of copying them, so a name filled in after the table was first built is
// still picked up.
const PromotionTexts& textsFor(const std::string& language) {
  static const PromotionTexts kTexts[] = {
      {"en", &LibConsts::APP_NAME_EN, "Next ", "", "Try Our New Game !", "Continue to challenge the second part! "},
      {"zh-CN", &LibConsts::APP_NAME_CN, "", "\t续集", "来继续挑战第二部吧! ", "来继续挑战第二部吧! "},
      {"zh-TW", &LibConsts::APP_NAME_TW, "", "\t續集", "來繼續挑戰第二部吧! ", "來繼續挑戰第二部吧! "},
      {"ru", &LibConsts::APP_NAME_RU, "новый ", "", nullptr, "Чтобы продолжать оспаривать вторую часть этого! "},
      {"it", &LibConsts::APP_NAME_IT, "Next ", "", nullptr, "Per continuare a sfidare la seconda parte! "},
  };
  for (const PromotionTexts& t : kTexts)
    if (language == t.language) return t;
  return kTexts[0];
}

// The document's splash is gone (or there is no document to wait for).
bool splashGone() { return !LibConsts::root || !LibConsts::root->splash; }

std::string lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::unique_ptr<ManifestLoader> ManifestLoader::makeManifestUtil_IOS() { return std::make_unique<ManifestUtil_IOS>(); }

ManifestUtil_IOS::~ManifestUtil_IOS() {
  *alive_ = false;
  rt::Player* player = services().player;
  // The stored queue pointer is only compared until it proves to be the current player's queue. If
  // the player was replaced or is gone, the pointer may dangle and must not be used to cancel.
  if (bannerTimers_ && player && &player->timers() == bannerTimers_) bannerTimers_->cancel(bannerTimer_);
}

// Touches static state only: an existing loader keeps its record, its adsStarted_ flag and its
// banner timer.
void ManifestUtil_IOS::reset() {
  vector_promotion_app_by_country.clear();
  isAlreadyShowPromotion = false;
  isAlreadyShowPromotion_gameing = false;
  cur_promotion_app_by_country.reset();
  is_already_show_banner_at_first = false;
}

bool ManifestUtil_IOS::isHttpAddress(const Text& url) {
  if (!url) return false;
  const std::string scheme = lower(url->substr(0, url->find(':')));
  return (scheme == "http" || scheme == "https") && platform::isOpenableUrl(*url);
}

std::string ManifestUtil_IOS::whyUnusable(const std::string& text, json& object) {
  // The nesting check runs before the parser, so text refused for its depth never reaches
  // json::parse.
  if (std::string why = platform::whyTooDeep(text); !why.empty()) return why;
  try {
    object = json::parse(text);
  } catch (const json::exception& e) {
    // The parser's message without the text it last read, which may be part of the file.
    std::string message = e.what();
    // If the marker does not occur, find returns npos and substr keeps the whole message.
    return message.substr(0, message.find("; last read"));
  }
  // A text such as [1] parses but is refused here as "a JSON array, not an object". By then
  // `object` has been overwritten, so callers may use it only when the returned reason is empty.
  if (!object.is_object()) return std::string("a JSON ") + object.type_name() + ", not an object";
  return {};
}

void ManifestUtil_IOS::dropWrongKinds(json& object, const char* source) {
  auto ignore = [&](const std::string& key, const std::string& why) {
    Log::error(std::string("updateAdManifest ") + source + ": key " + key + " ignored, it " + why);
    object.erase(key);
  };
  // Wrong keys are collected first and erased after the loop, because erasing during the iteration
  // would invalidate its iterator.
  std::vector<std::pair<std::string, std::string>> wrong;
  for (const auto& [key, value] : object.items())
    if (AdManifest::field(key) && value.is_structured())
      wrong.emplace_back(key, value.is_array() ? "holds an array" : "holds an object");
  for (const auto& [key, why] : wrong) ignore(key, why);
  // If the loop above already erased manifest_url, contains is false here and the key is not
  // reported twice.
  if (object.contains("manifest_url") && !isHttpAddress(toText(object["manifest_url"])))
    ignore("manifest_url", "is not an http or https address");
}

bool ManifestUtil_IOS::applyText(const std::string& text, const char* source) {
  json object;
  if (std::string why = whyUnusable(text, object); !why.empty()) {
    Log::error("updateAdManifest", source, "not used:", why);
    return false;
  }
  dropWrongKinds(object, source);
  record_->apply(object);
  // Has to follow apply, since it reads promotion_app_by_country from the record.
  updatePromotionByCountry();
  return true;
}

void ManifestUtil_IOS::applyDefaults() {
  const bool china = LocationUtil::isLocatedInChina();
  applyText(AdManifest::defaultsText(china ? ManifestDefaults::China : ManifestDefaults::Standard), "defaults");
}

// Entries are parted by "|" and a code from its target by "~": "en~a|ru~b" maps en to a and ru to
// b. A piece that does not split into exactly two parts is skipped. Pairs are merged into the map,
// so a code that a later text omits keeps its earlier target. When the device's language has no
// entry, the current target stays as it was.
void ManifestUtil_IOS::updatePromotionByCountry() {
  const Text& byCountry = record_->promotion_app_by_country;
  if (byCountry && !byCountry->empty()) {
    for (const std::string& piece : split(*byCountry, '|')) {
      std::vector<std::string> pair = split(piece, '~');
      if (pair.size() != 2) continue;
      vector_promotion_app_by_country[pair[0]] = pair[1];
      trace("promotion_app_by_country", pair[0], pair[1]);
    }
  }
  auto found = vector_promotion_app_by_country.find(LocationUtil::language());
  if (found == vector_promotion_app_by_country.end()) return;
  cur_promotion_app_by_country = found->second;
  trace("cur_promotion_app_by_country", found->second, found->first);
}

void ManifestUtil_IOS::initialize(const std::string&) {
  // An existing record is reused, so the loader and other readers of LibConsts::manifest share one
  // object.
  if (!LibConsts::manifest) LibConsts::manifest = std::make_shared<AdManifest>();
  record_ = LibConsts::manifest;
  Log::traced("updateAdManifest from embed data");
  std::optional<json> stored = SharedObjectUtil::getProperty(LibConsts::SHARED_OBJECT_NAME, STORE_KEY);
  // The type is tested before get_ref, which throws when the value is not a string.
  const bool present = stored && stored->is_string() && !stored->get_ref<const std::string&>().empty();
  if (present && applyText(stored->get<std::string>(), "stored copy")) {
    Log::traced("updateAdManifest from sharedobject");
  } else {
    // An unusable stored copy counts as none: the game runs on the defaults of its language.
    applyDefaults();
  }
  // Formed only after a text was applied, because manifest_url may come from that text.
  requestUrl_ = formRequestUrl();
  sendRequest();
}

// On Android, with base B and id I, the result is B + "android/config/" + I + ".manifest.json", or
// "_china.manifest.json" at the end for zh-CN. No slash is put after the base, so the base has to
// end in one. Without a store identifier the result is empty, which sendRequest turns into a
// failure.
std::string ManifestUtil_IOS::formRequestUrl() const {
  const bool ios = LibConsts::isIOS;
  const std::string& id = ios ? GameURLs::APPLE_APP_ID : GameURLs::PLAY_APP_ID;
  if (id.empty()) return {};
  // One bad stored or downloaded base must not cut the game off from its configuration.
  Text base = record_->manifest_url;
  if (!isHttpAddress(base)) {
    base = AdManifest().manifest_url;
    Log::error("updateAdManifest: manifest_url is not an http or https address, the built-in base is used");
  }
  return base.value_or("") + (ios ? "ios/config/" : "android/config/") + GameURLs::escapeId(id) +
         (LocationUtil::isLocatedInChina() ? "_china.manifest.json" : ".manifest.json");
}

void ManifestUtil_IOS::sendRequest() {
  // The loader is the sole owner of alive_, so this weak pointer expires with it. Callbacks lock
  // it before they touch `this`, as an answer may come after the loader is destroyed.
  std::weak_ptr<bool> alive = alive_;
  platform::Http* http = services().http;
  if (requestUrl_.empty() || !http) {
    const std::string why = requestUrl_.empty() ? "no store identifier to form the address" : "no network service";
    // Answers always arrive later than the request, never inside the start-up.
    Delay::doIt(0, [this, alive, why] {
      if (alive.lock()) onFailure("ioErrorHandler: " + why);
    });
    return;
  }
  http->get(requestUrl_, requestOptions, [this, alive](const platform::HttpResult& r) {
    if (alive.lock()) onResponse(r);
  });
}

void ManifestUtil_IOS::onResponse(const platform::HttpResult& r) {
  if (!r.ok) {
    // The transport's own error text wins; without one, a 404 answer reads "ioErrorHandler: HTTP
    // status 404".
    onFailure("ioErrorHandler: " + (r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error));
    return;
  }
  json object;
  if (std::string why = whyUnusable(r.body, object); !why.empty()) {
    Log::error("updateAdManifest", "download not used:", why);
    onFailure("ioErrorHandler: the configuration download is not usable");
    return;
  }
  dropWrongKinds(object, "download");
  record_->apply(object);
  updatePromotionByCountry();
  Log::traced("updateAdManifest when load from server");
  // The body is stored as received, wrong-kind keys included; applyText filters it again when the
  // next run reads it. A failed write is only logged, and this run continues with the record
  // already updated.
  if (SharedObjectUtil::setProperty(LibConsts::SHARED_OBJECT_NAME, STORE_KEY, r.body))
    Log::traced("updateAdManifestToSharedObject");
  else
    Log::error("updateAdManifestToSharedObject failed: the cached copy was not written");
  // Announced after the record was updated, so listeners find the downloaded values there.
  LibConsts::setIsLoadMinifestOk(true);
  startAdManagers();
  if (record_->promotion_enable && !LibConsts::promotion) {
    LibConsts::promotion = std::make_shared<PromotionUtil_IOS>();
    LibConsts::promotion->initialize();
    // A bar made while the splash is still up is initialized but not shown here.
    if (splashGone()) LibConsts::promotion->show_topCenter();
  }
}

void ManifestUtil_IOS::onFailure(const std::string& line) {
  LibConsts::setIsLoadMinifestOk(false);
  trace(line);
  // Ads still start, using the stored or default values already in the record.
  startAdManagers();
}

void ManifestUtil_IOS::startAdManagers() {
  if (adsStarted_) return;
  adsStarted_ = true;
  AdManifest& m = *record_;
  AdMediation* ads = services().ads;
  // The switch is passed on even when it is off. In that case the set-up below is skipped, except
  // for the start-up promotion, which does not depend on ads.
  if (ads) ads->setEnable(m.ad_enable_all);
  if (m.ad_enable_all) {
    if (ads) ads->init(m);
    if (VideoMediation* video = videoMediation()) video->init(m);
    if (ads) ads->setBannerAligh(BANNER_ANCHOR);
    if (m.is_show_interstitial_on_start && ads) ads->showGameStartInterstitial();
    if (m.is_show_banner_on_game_view) {
      // While the splash is up, removeSplash makes the first banner request.
      if (splashGone()) {
        LibConsts::SCALE_Y = LibConsts::SCALE_Y_DEFAULT;
        if (Root* root = LibConsts::root) root->setScale(root->scaleX(), LibConsts::SCALE_Y);
        if (!is_already_show_banner_at_first) {
          // The flag is static and is set even when there is no ad service, so this branch does
          // not run again until reset.
          is_already_show_banner_at_first = true;
          if (ads) ads->showBannerAd(true);
        }
      }
      // Starts even while the splash is up; the first tick comes one interval later.
      startBannerTimer();
    }
  }
  if (splashGone() && m.is_show_promotion_on_start) tryPromotion(false);
}

void ManifestUtil_IOS::startBannerTimer() {
  rt::Player* player = services().player;
  if (!player) return;
  bannerTimers_ = &player->timers();
  std::weak_ptr<bool> alive = alive_;
  bannerTimer_ = bannerTimers_->every(BANNER_INTERVAL_MS, [alive] {
    // While isActvated is false a tick is skipped but the timer keeps running, so requests resume
    // at the first tick after it turns true.
    if (!alive.lock() || !LibConsts::isActvated) return;
    if (AdMediation* ads = services().ads) ads->showBannerAd(true);
  });
}

bool ManifestUtil_IOS::bannerTimerRunning() const { return bannerTimers_ && bannerTimers_->active(bannerTimer_); }

void ManifestUtil_IOS::tryPromotion(bool force) {
  if (!force && isAlreadyShowPromotion) return;
  // Set before the dialog is attempted, so a try without a dialog service also uses up the run's
  // unforced showing.
  isAlreadyShowPromotion = true;
  trace("tryPromotion");
  showPromotionDialog(false);
}

void ManifestUtil_IOS::tryPromotion_gameing(bool force) {
  // `force` overrides the once-per-run flag below, but not this configuration switch.
  if (!record_ || !record_->is_show_promotion_on_gameing) return;
  if (!force && isAlreadyShowPromotion_gameing) return;
  isAlreadyShowPromotion_gameing = true;
  trace("tryPromotion_gameing");
  showPromotionDialog(true);
}

void ManifestUtil_IOS::showPromotionDialog(bool inGame) {
  platform::Dialogs* dialogs = services().dialogs;
  if (!dialogs) {
    Log::error(inGame ? "tryPromotion_gameing" : "tryPromotion", "no dialog service");
    return;
  }
  const PromotionTexts& t = textsFor(LocationUtil::language());
  // For "en" and a display title of "Foo 2" this gives "Next Foo 2", and the message ends in
  // "<<Foo 2>>".
  const std::string startTitle = t.titleHead + *t.name + t.titleTail;
  const std::string title = inGame && t.gameTitle ? t.gameTitle : startTitle;
  const std::string message = t.lead + ("<<" + *t.name + ">>");
  std::weak_ptr<bool> alive = alive_;
  auto yes = [this, alive, inGame] {
    if (!alive.lock()) return;
    // The target is looked up when the player answers, so a download that finished while the
    // dialog was open takes effect. A target for the language wins over the one belonging to the
    // dialog.
    const Text& byCountry = cur_promotion_app_by_country;
    const Text& target = byCountry && !byCountry->empty() ? byCountry
                         : inGame                          ? record_->promotion_app_gameing
                                                           : record_->promotion_app;
    openStoreOrWebTarget(inGame ? "tryPromotion_gameing" : "tryPromotion", target.value_or(""));
  };
  auto no = [this, alive, inGame, yes] {
    if (!alive.lock()) return;
    const AdManifest& m = *record_;
    const bool on = inGame ? m.is_show_promotion_on_gameing : m.is_show_promotion_on_start;
    const bool force = inGame ? m.is_force_user_promotion_gameing : m.is_force_user_promotion;
    const bool both = inGame ? m.is_yes_no_both_promotion_gameing : m.is_yes_no_both_promotion;
    // With force, a "No" brings the same dialog back after FORCE_AGAIN_MS, and again after each
    // further "No" while the settings hold. Otherwise, with both, "No" acts like "Yes". If the two
    // are set together, force wins.
    if (on && force) {
      Delay::doIt(FORCE_AGAIN_MS, [this, alive, inGame] {
        if (!alive.lock()) return;
        inGame ? tryPromotion_gameing(true) : tryPromotion(true);
      });
    } else if (on && both) {
      yes();
    }
  };
  dialogs->alert(title, message, "No", no, "Yes", yes);
}

}  // namespace lib
