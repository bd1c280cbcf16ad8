/*
 * Plays full-screen videos through a native bridge and republishes its status codes as events on a
 * shared dispatcher. Setup reads the ids, installs the status handler and then configures the
 * bridge; from there each status travels from the bridge context through AdColonyVideo's handler
 * to onStatus. A show request also raises the request count, and reaching the cap starts the
 * adapter's removal. Removal is delayed and shares two flags with playback, so that a running
 * video ends before its bridge goes.
 */
#include "ads/AdAdcolony.h"

#include "ads/AdIosUtil.h"
#include "ads/AdPlatform.h"
#include "ads/AdPlatformEvent.h"
#include "lib/AdManifest.h"
#include "lib/Conversions.h"
#include "lib/Delay.h"
#include "lib/LibConsts.h"
#include "lib/services.h"

namespace ads {
namespace {

// Gives null when no bridges are installed, so callers test the context: questions then answer
// false and commands do nothing.
std::shared_ptr<platform::BridgeContext> open(const char* id) {
  platform::Bridges* bridges = lib::services().bridges;
  return bridges ? bridges->create(id) : nullptr;
}

// Anything but a JSON true counts as no; the kind is tested first because get<bool> is only valid
// on a boolean.
bool yes(const platform::json& answer) { return answer.is_boolean() && answer.get<bool>(); }

void dispatch(const char* type) {
  rt::Event e(type);
  AdAdcolony::eventDispatcher().dispatchEvent(e);
}

}  // namespace

// --- the bridges

AdColonyVideo::AdColonyVideo() : context_(open(BRIDGE_ID)) {
  if (!context_) return;
  // The callback captures a bare this, so the weak pointer tells it when the object is gone.
  // Between dispose() and destruction the emptied handler_ stops it instead.
  std::weak_ptr<bool> alive = alive_;
  context_->onStatus([this, alive](const platform::StatusEvent& e) {
    if (alive.lock() && handler_) handler_(e.code, e.level);
  });
}

AdColonyVideo::~AdColonyVideo() { dispose(); }

bool AdColonyVideo::isSupported() { return context_ && yes(context_->call("isSupported")); }

void AdColonyVideo::configure(const std::string& appVersion, const std::string& appId, const std::string& zoneId) {
  if (context_) context_->call("configure", {appVersion, appId, zoneId});
}

bool AdColonyVideo::isVideoAvailable(const std::string& zoneId) {
  return context_ && yes(context_->call("isVideoAvailable", {zoneId}));
}

void AdColonyVideo::showVideoAd(const std::string& zoneId) {
  if (context_) context_->call("showVideoAd", {zoneId});
}

void AdColonyVideo::cancelAd(const std::string& zoneId) {
  if (context_) context_->call("cancelAd", {zoneId});
}

void AdColonyVideo::setStatusHandler(std::function<void(const std::string&, const std::string&)> handler) {
  handler_ = std::move(handler);
}

// May run twice, by hand and from the destructor: the reset context makes the second run harmless.
void AdColonyVideo::dispose() {
  *alive_ = false;
  handler_ = nullptr;
  if (context_) context_->dispose();
  context_.reset();
}

// Opens a context for this one question and disposes it before returning. Without a bridge the
// answer is false, which counts as not being on Wi-Fi.
bool NetworkInfo::isWifi() {
  auto context = open(BRIDGE_ID);
  bool wifi = context && yes(context->call("isWifi"));
  if (context) context->dispose();
  return wifi;
}

// --- the adapter

AdAdcolony::AdAdcolony(lib::AdManifest* manifest) : AdBase(AdPlatform::ADCOLONY, manifest) { setAdInstance(&plat()); }

// The base's destructor runs after _ad_instance is destroyed, so the listeners are removed here
// while the client lives, and the base's pointer is cleared to make its own _dispose() return at
// once. The call names AdBase because this class's _dispose() would only schedule a release.
AdAdcolony::~AdAdcolony() {
  *alive_ = false;
  AdBase::_dispose();
  setAdInstance(nullptr);
}

// Creates the bridge object on first use. The release code tests _ad_instance directly, since
// asking through plat() would build a new one.
AdColonyVideo& AdAdcolony::plat() {
  if (!_ad_instance) _ad_instance = std::make_unique<AdColonyVideo>();
  return *_ad_instance;
}

// Asks the bridge at every call and overwrites the base's cached flag with the answer.
bool AdAdcolony::isInterstitialReady() {
  _hasCachedInterstitial = plat().isVideoAvailable(zone_id_);
  log("hasCachedInterstitial", _hasCachedInterstitial);
  return _hasCachedInterstitial;
}

void AdAdcolony::updateManifest() {
  AdBase::updateManifest();
  if (lib::LibConsts::manifest) _manifest = lib::LibConsts::manifest.get();
  // The Wi-Fi answer at start holds for the run.
  if (_manifest && _manifest->is_show_adcolony_video_only_in_wifi && !NetworkInfo::isWifi()) {
    // These overrides must follow the base's read, which would put the configured values back. A
    // cap of 0 refuses even the first request, because 0 >= 0 in isInterstitialEnable().
    ad_enable_interstitial = false;
    ad_show_interstitial_at_game_start = false;
    ad_cache_interstitial = false;
    ad_interstitial_times = 0;
  }
}

void AdAdcolony::_init() {
  // Outside the Amazon store the two ids read under the network's tag are replaced by the Google
  // ones; there the tagged ids stay. The first id becomes the app, the second the zone.
  if (lib::LibConsts::targetAppStore != lib::LibConsts::TARGET_APP_STORE_AMAZON && _manifest) {
    ad_id1 = _manifest->ad_id1_google_adcolony;
    ad_id2 = _manifest->ad_id2_google_adcolony;
  }
  app_id_ = ad_id1.value_or("");
  zone_id_ = ad_id2.value_or("");
  if (plat().isSupported()) {
    std::weak_ptr<bool> alive = alive_;
    // Installed before configure(), so that a status raised during configuration is already heard.
    plat().setStatusHandler([this, alive](const std::string& code, const std::string& level) {
      if (alive.lock()) onStatus(code, level);
    });
    plat().configure(lib::LibConsts::app_version, app_id_, zone_id_);
  } else {
    log("AdColony is not supported");
  }
  AdBase::_init();
}

// The request counts even when no video was available. It is counted last because reaching the cap
// asks the manager to drop this adapter: with a cap of 3, the third call starts its video first,
// so playing_ is already set when the removal begins.
void AdAdcolony::_showInterstitial() {
  const bool available = plat().isVideoAvailable(zone_id_);
  showInterstitial_wrap_native();
  if (available) log("showInterstitial success (interstitial already cached)");
  setInterstitial_request_times(interstitial_request_times() + 1);
}

void AdAdcolony::showInterstitial_wrap_native() {
  log("plat.showInterstitial()");
  if (plat().isVideoAvailable(zone_id_)) {
    AdIosUtil::is_banner_hide_when_show_video_ad = true;
    AdIosUtil::getInstance().hiddenBannerAd();
    // Set before the bridge call, so that an end reported from within that call is not
    // overwritten.
    playing_ = true;
    plat().showVideoAd(zone_id_);
  }
  AdBase::showInterstitial_wrap_native();
}

void AdAdcolony::cancelInterstitial() { plat().cancelAd(zone_id_); }

// Codes are fields joined by '|', and only those at level "AdColony" are acted on.
// "AdFinished|true" is a completed video; "AdFinished" alone or with another second field is a
// failed one, which sends no event but still clears the playing state.
void AdAdcolony::onStatus(const std::string& code, const std::string& level) {
  lib::trace(level, code);
  if (level != "AdColony") return;
  if (code == "AdStarted") {
    dispatch(INTERSTITIAL_PLAY_START);
  } else if (code.find("AdFinished") != std::string::npos) {
    std::vector<std::string> parts = lib::split(code, '|');
    if (parts.size() >= 2 && parts[1] == "true") {
      lib::trace("AdFinished: Ad Play Success");
      dispatch(INTERSTITIAL_PLAY_FINISHED);
      if (interstitial_request_times() >= ad_interstitial_times) {
        log("全屏广告展示次数超过", ad_interstitial_times, "次最大展示次数,将不再显示");
        AdPlatformEvent drop(AdPlatformEvent::AD_PLATFORM_DISPOSE);
        dispatchEvent(drop);
      }
    } else {
      lib::trace("AdFinished: Ad Play Fail");
    }
    // Whatever the outcome, banners may come back.
    AdIosUtil::is_banner_hide_when_show_video_ad = false;
    playing_ = false;
    // The delayed release found the video still playing and left the work to its end; no further
    // timer will come for it.
    if (releaseDue_) {
      // Not from inside the bridge's own status call.
      std::weak_ptr<bool> alive = alive_;
      lib::Delay::doIt(0, [this, alive] {
        if (alive.lock()) release();
      });
    }
  } else if (code.find("AdAvailabilityChange") != std::string::npos && code.find("V4VCReward") == std::string::npos) {
    // "AdAvailabilityChange|true|z1" splits into three fields and announces a ready video; with
    // only two fields nothing is sent.
    std::vector<std::string> parts = lib::split(code, '|');
    if (parts.size() >= 3 && parts[1] == "true") dispatch(INTERSTITIAL_CACHE_READY);
  }
}

// Listeners are told at once, while the bridge stays for the delay. If a 15 second video starts as
// the adapter is dropped, the timer at 10 seconds only sets releaseDue_, and the release follows
// the video's end.
void AdAdcolony::_dispose() {
  dispatch(FINISH_ALL_PLAYABLE_TIMES);
  std::weak_ptr<bool> alive = alive_;
  lib::Delay::doIt(RELEASE_DELAY_MS, [this, alive] {
    if (!alive.lock() || !_ad_instance) return;
    // The last allowed video is not cut off: the release waits for its end.
    if (playing_) releaseDue_ = true;
    else release();
  });
}

// A second call finds no bridge object and returns, so overlapping timers do no harm.
void AdAdcolony::release() {
  releaseDue_ = false;
  if (!_ad_instance) return;
  _ad_instance->cancelAd(zone_id_);
  _ad_instance->setStatusHandler(nullptr);
  // The base's registrations go with the bridge object.
  AdBase::_dispose();
  // Cleared before the object is destroyed, so the base never keeps a pointer to a dead client.
  setAdInstance(nullptr);
  _ad_instance.reset();
}

void AdAdcolony::onInterstitialReceive() {
  loadAdFailedTimes = 0;
  ++onInterstitialReceiveTimes;
  // Only the first arrival, after exactly one request, starts by itself; later ones wait for a
  // show call. This path does not add to the request count.
  if (ad_show_interstitial_at_game_start && interstitial_request_times() == 1 && onInterstitialReceiveTimes == 1)
    plat().showVideoAd(zone_id_);
  AdBase::onInterstitialReceive();
}

void AdAdcolony::onInterstitialPresent() {
  AdIosUtil& manager = AdIosUtil::getInstance();
  manager.increaseRation();
  manager.cacheNextInterstitialAd();
  AdBase::onInterstitialPresent();
}

void AdAdcolony::onInterstitialFailedReceive() {
  ++loadAdFailedTimes;
  AdBase::onInterstitialFailedReceive();
  // Both limits must be reached: with a cap of 3 the fifth failure in a row stops interstitials,
  // with a cap of 8 the eighth. An arrival in between sets the count back to 0.
  if (loadAdFailedTimes >= interstitial_max_failed && loadAdFailedTimes >= ad_interstitial_times) {
    ad_enable_interstitial = false;
  } else {
    AdIosUtil& manager = AdIosUtil::getInstance();
    manager.increaseRation();
    manager.cacheNextInterstitialAd();
  }
}

}  // namespace ads
