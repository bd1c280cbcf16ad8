/*
 * Gates each banner or interstitial request on the network's settings, then calls a virtual hook
 * that does the network's work. init() loads the settings before _init() subscribes to the client,
 * and the client's events come back through onAdEvent to one handler per name. The request count
 * and its cap tie the two directions together: once the cap is reached, a check both refuses and
 * sends a drop request.
 */
#include "ads/AdBase.h"

#include "ads/AdEvent.h"
#include "ads/AdIosUtil.h"
#include "ads/AdPlatformEvent.h"
#include "lib/AdManifest.h"
#include "lib/DeviceUtil.h"
#include "lib/LibConsts.h"
#include "lib/Mobile.h"

namespace ads {
namespace {

// The clients dispatch every ad event name as an AdEvent.
std::string eventText(const rt::Event& e) {
  std::string text = "[AdEvent type=\"" + e.type + "\"";
  // The pointer form of any_cast gives null for empty data or another type, so only text is
  // printed and nothing throws.
  if (const auto* s = std::any_cast<std::string>(&static_cast<const AdEvent&>(e).data)) text += " data=\"" + *s + "\"";
  return text + "]";
}

}  // namespace

void logTagged(const std::string& tag, std::initializer_list<std::string> texts) {
  std::string line = "[" + tag + "]\t";
  for (const auto& t : texts) line += t + " ";
  platform::logLine(line);
}

AdBase::AdBase(std::string tag, lib::AdManifest* manifest) : _manifest(manifest), _tag(std::move(tag)) {
  // Each adapter gets its own key, such as "AdBase#1" and then "AdBase#2", so removing listeners
  // from a client that adapters share takes away only its own.
  static unsigned long made = 0;
  listenerKey_ = "AdBase#" + std::to_string(++made);
}

// The derived parts are already gone here, so the client pointer must still be valid or have been
// cleared by the derived destructor.
AdBase::~AdBase() { AdBase::_dispose(); }

void AdBase::setInterstitial_request_times(int times) {
  interstitial_request_times_ = times;
  // The new count is stored first, so this check already sees it.
  if (!isInterstitialEnable()) AdIosUtil::getInstance().disposeInterstitialAdPlatform(this);
}

bool AdBase::isIpad() const { return lib::DeviceUtil::isIpad(); }

bool AdBase::isAndroid() { return lib::Mobile::isAndroid(); }
bool AdBase::isIOS() { return lib::Mobile::isIOS(); }

void AdBase::init() {
  if (_initedOk || !supportDevice()) return;
  updateManifest();
  // Reads the plain flag, because isInterstitialEnable() could send a drop request. An early
  // return leaves _initedOk false, so a later init() can try again.
  if (!isBannerEnable() && !ad_enable_interstitial) return;
  _init();
  _initedOk = true;
  log("init");
}

// The shared manifest, when set, replaces the one given at construction. Keys are a prefix, an
// underscore and the tag. With no manifest at all the defaults stay, and the network remains
// disabled.
void AdBase::updateManifest() {
  if (lib::LibConsts::manifest) _manifest = lib::LibConsts::manifest.get();
  if (!_manifest) return;
  const lib::AdManifest& m = *_manifest;
  _isLandscape = m.is_landscape;
  auto key = [this](const char* prefix) { return std::string(prefix) + "_" + _tag; };
  ad_enable_interstitial = m.getBool(key("ad_enable_interstitial"));
  ad_enable_banner = m.getBool(key("ad_enable_banner"));
  ad_show_interstitial_at_game_start = m.getBool(key("ad_show_interstitial_at_game_start"));
  ad_cache_interstitial = m.getBool(key("ad_cache_interstitial"));
  ad_id1 = m.getText(key("ad_id1"));
  ad_id2 = m.getText(key("ad_id2"));
  ad_interstitial_ration = m.getInt(key("ad_interstitial_ration"));
  ad_interstitial_times = m.getInt(key("ad_interstitial_times"));
  ad_banner_ration = m.getInt(key("ad_banner_ration"));
  log("updateManifest");
}

void AdBase::dispose() {
  _dispose();
  log("dispose");
}

bool AdBase::isBannerEnable() const { return ad_enable_banner && ad_banner_ration > 0; }

// More than a question: at the cap it dispatches an event, so listeners may run inside the call.
// With a cap of 3, counts 0 to 2 pass on to the enable flag and 3 is refused; the default cap of
// -1 refuses at once.
bool AdBase::isInterstitialEnable() {
  if (interstitial_request_times_ >= ad_interstitial_times) {
    log("全屏广告展示次数超过", ad_interstitial_times, "次最大展示次数,将不再显示");
    AdPlatformEvent drop(AdPlatformEvent::AD_PLATFORM_DISPOSE);
    dispatchEvent(drop);
    return false;
  }
  return ad_enable_interstitial;
}

void AdBase::setBannerAlign(int align) {
  banner_align = align;
  log("setBannerAlign", align);
}

void AdBase::showBanner() {
  if (!isBannerEnable()) return;
  _showBanner();
  log("showBanner");
}

void AdBase::showBanner320_50() {
  if (!isBannerEnable()) return;
  _showBanner320_50();
  log("showBanner320_50");
}

void AdBase::showBannerAbsolute(double x, double y) {
  if (!isBannerEnable()) return;
  _showBannerAbsolute(x, y);
  log("showBannerAbsolute", x, y);
}

void AdBase::showBannerAbsolute320_50(double x, double y) {
  if (!isBannerEnable()) return;
  _showBannerAbsolute320_50(x, y);
  log("showBannerAbsolute", x, y);
}

void AdBase::hideBanner() {
  if (!isBannerEnable()) return;
  _hideBanner();
  log("hideBanner");
}

void AdBase::showInterstitial_wrap_native() { log("showInterstitial_wrap_native"); }

void AdBase::showInterstitial() {
  if (!isInterstitialEnable()) return;
  _showInterstitial();
  log("showInterstitial");
}

void AdBase::cacheInterstitial() {
  if (!isInterstitialEnable()) return;
  // The virtual readiness test avoids loading again while an interstitial is waiting.
  if (!isInterstitialReady()) _cacheInterstitial();
  log("cacheInterstitial");
}

bool AdBase::isInterstitialReady() { return _hasCachedInterstitial; }

void AdBase::hideInterstitial() {
  if (!isInterstitialEnable()) return;
  _hideInterstitial();
  log("hideInterstitial");
}

void AdBase::loadInterstitialFailed() { log("_loadInterstitialFailed"); }

void AdBase::_init() {
  if (!adInstance_) return;
  // Needs the client set beforehand; _dispose() must use the same names and key to undo this.
  for (const char* type : AdEvent::ALL)
    adInstance_->addEventListener(type, listenerKey_, [this](rt::Event& e) { onAdEvent(e); });
}

void AdBase::_dispose() {
  if (!adInstance_) return;
  for (const char* type : AdEvent::ALL) adInstance_->removeEventListener(type, listenerKey_);
}

// Names are compared by content, and one without a branch is logged and goes no further.
void AdBase::onAdEvent(rt::Event& e) {
  log("onAdEvent", _tag, eventText(e));
  const std::string& t = e.type;
  if (t == AdEvent::onBannerFailedReceive) onBannerFailedReceive();
  else if (t == AdEvent::onBannerPresent) onBannerPresent();
  else if (t == AdEvent::onBannerReceive) onBannerReceive();
  else if (t == AdEvent::onBannerDismiss) onBannerDismiss();
  else if (t == AdEvent::onInterstitialDismiss) onInterstitialDismiss();
  else if (t == AdEvent::onInterstitialFailedReceive) onInterstitialFailedReceive();
  else if (t == AdEvent::onInterstitialPresent) onInterstitialPresent();
  else if (t == AdEvent::onInterstitialReceive) onInterstitialReceive();
  else if (t == AdEvent::onMoreAppDismiss) onMoreAppDismiss();
  else if (t == AdEvent::onMoreAppFailedReceive) onMoreAppFailedReceive();
  else if (t == AdEvent::onMoreAppPresent) onMoreAppPresent();
  else if (t == AdEvent::onMoreAppReceive) onMoreAppReceive();
}

void AdBase::onInterstitialDismiss(const lib::Text& data) {
  log("onInterstitialDismiss", data.value_or(""));
  // Fetches the next interstitial once this one closes, still subject to the cap.
  if (ad_cache_interstitial) cacheInterstitial();
}

void AdBase::onInterstitialPresent() {
  ++interstitial_present_times;
  log("onInterstitialPresent");
}

}  // namespace ads
