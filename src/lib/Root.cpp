/*
 * Runs start-up in a fixed order: check settings, detect the platform, start the configuration
 * loader, cover the document with the splash, then register the listeners and the delayed splash
 * removal. After that, control comes from stage events and the timer. Deactivation stores a time
 * and mutes; activation compares that time with the clock to decide on a full-screen ad. Removing
 * the splash is also the point where the promotion and banner settings are read.
 */
#include "lib/Root.h"

#include <string>
#include <vector>

#include "lib/AdManifest.h"
#include "lib/Delay.h"
#include "lib/DeviceUtil.h"
#include "lib/GameFlurry.h"
#include "lib/GameURLs.h"
#include "lib/KeyboardManager.h"
#include "lib/LibConsts.h"
#include "lib/Log.h"
#include "lib/Mobile.h"
#include "lib/MovieMonitor.h"
#include "lib/RateUtil_milk_ane.h"
#include "lib/ShareUtil.h"
#include "lib/services.h"

namespace lib {
namespace {

constexpr const char* kActivateKey = "Root.onActivate";
constexpr const char* kDeactivateKey = "Root.onDeactivate";

std::int64_t now() {
  rt::Player* player = services().player;
  return player ? player->clock().nowMs() : 0;
}

void setVolume(double v) {
  if (services().audio) services().audio->setVolume(v);
}

}  // namespace

Root::Root(std::shared_ptr<rt::TimelineDef> timeline, const rt::Library* library)
    : rt::Clip(std::move(timeline), library) {}

Root::~Root() {
  *alive_ = false;
  // The stage is remembered from registration, so the listeners leave the stage they were added to
  // even if LibConsts::stage has changed since. The splash delay is not cancelled; its weak
  // pointer expires with alive_, which turns it into a no-op.
  if (listenedStage_) {
    listenedStage_->removeEventListener(rt::EventType::ACTIVATE, kActivateKey);
    listenedStage_->removeEventListener(rt::EventType::DEACTIVATE, kDeactivateKey);
  }
}

bool Root::settingsFilled() const {
  struct Setting {
    const char* name;
    bool filled;
  };
  const Setting settings[] = {
      {"stage", LibConsts::stage != nullptr},
      {"root", LibConsts::root == this},
      {"statistics", LibConsts::statistics != nullptr},
      {"SHARED_OBJECT_NAME", !LibConsts::SHARED_OBJECT_NAME.empty()},
      {"APP_NAME_EN", !LibConsts::APP_NAME_EN.empty()},
      {"APP_NAME_CN", !LibConsts::APP_NAME_CN.empty()},
      {"APP_NAME_TW", !LibConsts::APP_NAME_TW.empty()},
      {"APP_NAME_RU", !LibConsts::APP_NAME_RU.empty()},
      {"APP_NAME_IT", !LibConsts::APP_NAME_IT.empty()},
      {"PLAY_APP_ID", !GameURLs::PLAY_APP_ID.empty()},
  };
  std::string missing;
  for (const Setting& s : settings)
    if (!s.filled) missing += std::string(missing.empty() ? "" : ", ") + s.name;
  if (!missing.empty()) Log::error("Root.startUp: settings not filled before start-up:", missing);
  return missing.empty();
}

void Root::detectPlatform() {
  LibConsts::isIOS = Mobile::isIOS();
  const platform::DeviceProfile& device = services().device;
  if (LibConsts::isIOS && device.screenWidth > 0 && device.screenHeight > 0) {
    double w = device.screenWidth, h = device.screenHeight;
    // Short side over long side when the screen is held as the game expects: 768 by 1024 in
    // portrait and 1024 by 768 in landscape both give 0.75. Only an exact match with IOS_IPAD_RATE
    // counts as a tablet.
    double ratio = LibConsts::isLandscape ? h / w : w / h;
    LibConsts::isTablet = ratio == LibConsts::IOS_IPAD_RATE;
  }
  // "iPhone OS 7.1 iPhone6,1": only the version's first character counts, so 10.x is not 7.
  std::vector<std::string> words = DeviceUtil::osWords(device.os);
  if (words.size() >= 3 && words[0] + " " + words[1] == "iPhone OS") {
    LibConsts::os_version = words[2];
    char first = words[2].empty() ? '\0' : words[2][0];
    // The flag covers first digits 7 to 9, so "8.1" sets it as well.
    LibConsts::isIOS7 = first >= '7' && first <= '9';
  }
}

void Root::startUp() {
  if (startedUp_) {
    Log::error("Root.startUp: already started");
    return;
  }
  // Set before the work begins, so a call arriving during start-up is refused too.
  startedUp_ = true;
  // The result is ignored: a missing setting is logged and start-up carries on.
  settingsFilled();
  // Our stage is always aligned top-left and stretched exactly to the window.
  detectPlatform();

  if (ManifestLoader::factory) manifest = ManifestLoader::factory();
  if (manifest) manifest->initialize("");

  // On top of the document's children, so it covers the game whenever the document is shown.
  splash = std::make_shared<rt::Picture>();
  splash->setName("splash");
  splash->setArt(kSplashArt);
  splash->setSize(rt::Stage::kDesignWidth, rt::Stage::kDesignHeight);
  addChild(splash);

  // Virtual, but when startUp() is called from a constructor it reaches only overrides of the
  // class being constructed or its bases.
  initialize();
  GameFlurry::startSession();
}

void Root::initialize() {
  ShareUtil::init();
  KeyboardManager::getInstance().initialize();
  // Copies the localised title, so the APP_NAME settings must be filled by now.
  RateUtil_milk_ane::init();
  if (rt::Stage* stage = LibConsts::stage) {
    listenedStage_ = stage;
    std::weak_ptr<bool> alive = alive_;
    stage->addEventListener(rt::EventType::ACTIVATE, kActivateKey, [this, alive](rt::Event& e) {
      if (alive.lock()) onActivate(e);
    });
    stage->addEventListener(rt::EventType::DEACTIVATE, kDeactivateKey, [this, alive](rt::Event& e) {
      if (alive.lock()) onDeactivate(e);
    });
  }
  // The desktop has no ambient audio mode to select.
  std::weak_ptr<bool> alive = alive_;
  Delay::doIt(LibConsts::SPLASH_TIME, [this, alive] {
    if (alive.lock()) removeSplash();
  });
}

void Root::onDeactivate(rt::Event&) {
  Log::traced("onDeactivate");
  LibConsts::isActvated = false;
  m_lastDeactiveTime = now();
  setVolume(0);
}

void Root::onActivate(rt::Event&) {
  Log::traced("onActivate");
  RateUtil_milk_ane::onAppActivate();
  LibConsts::isActvated = true;
  // An activation with no earlier deactivation, such as the first one, never counts as a return.
  // With a deactivation at 5000, the ad is due from 5000 plus the interval onwards.
  if (m_lastDeactiveTime != kNoDeactivation &&
      now() - m_lastDeactiveTime >= LibConsts::INTERVAL_FULLSCREEN_BETWEEN_ACTIVATTE_DEACTIVATE) {
    // Cleared before the ad is requested, so another activation without a new deactivation cannot
    // count the same absence twice.
    m_lastDeactiveTime = kNoDeactivation;
    if (services().ads) services().ads->showInterstitialAd();
  }
  // Keeping the device awake has no meaning on the desktop.
  setVolume(1);
}

void Root::removeSplash() {
  if (splash) {
    // Taken from its actual parent; the splash member keeps the picture alive until the reset
    // below.
    if (rt::Container* parent = splash->parent()) parent->removeChild(splash.get());
    splash.reset();
  }
  if (Mobile::isIOS() && LibConsts::isDebug) addChild(std::make_shared<MovieMonitor>());
  // This is the downloaded record, not the loader in the manifest member. If it has not arrived by
  // now, the promotion and banner steps are skipped and this method does not retry them.
  const AdManifest* record = LibConsts::manifest.get();
  if (!record) return;
  if (record->is_show_promotion_on_start && manifest) manifest->tryPromotion(false);
  if (record->is_show_banner_on_game_view) {
    LibConsts::SCALE_Y = LibConsts::SCALE_Y_DEFAULT;
    // The flag is static, so the first banner is requested once per process, while the vertical
    // scale is applied on each pass.
    if (!ManifestLoader::is_already_show_banner_at_first) {
      ManifestLoader::is_already_show_banner_at_first = true;
      if (services().ads) services().ads->showBannerAd(true);
    }
    setScale(scaleX(), LibConsts::SCALE_Y);
  }
}

}  // namespace lib
