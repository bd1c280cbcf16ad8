/*
 * Plays the native side of the ad bridges in memory, drawing placeholder ads on the stage's screen
 * layer. A call reaches respond, which lets a scripted reaction go first, then matches the
 * function name, changes the network's state and emits status events. Loaded and available flags
 * turn true when the matching event arrives, not when the load is requested, so readiness agrees
 * with what the game has heard. The stage owns the placeholder views and the networks hold them
 * weakly, so taking a view off the stage ends it. The full-screen check goes by object name and so
 * covers all the networks at once.
 */
#include "ads/SimAdSdks.h"

#include <algorithm>

#include "ads/AdAdcolony.h"
#include "ads/AdEvent.h"
#include "ads/AdPosition.h"
#include "ads/Admob.h"
#include "ads/BaiduAds.h"
#include "ads/Chartboost.h"
#include "ads/Inmobi.h"
#include "lib/Log.h"
#include "lib/services.h"
#include "runtime/stage.h"

namespace ads::sim {
namespace {

constexpr const char* kBannerName = "ad_banner";
constexpr const char* kBannerCaptionName = "ad_banner_caption";
constexpr const char* kInterstitialName = "ad_interstitial";
constexpr const char* kCloseName = "ad_close_btn";
constexpr const char* kNetworkName = "ad_network";
// The words of a show refused while another full-screen ad is up (kShowRefused).
constexpr const char* kRefusedLevel = "Another ad is on screen";

}  // namespace

const std::vector<std::string>& placeholderNames() {
  static const std::vector<std::string> names = {kBannerName, kBannerCaptionName, kInterstitialName, kCloseName,
                                                 kNetworkName};
  return names;
}

namespace {

std::shared_ptr<rt::Picture> box(const rt::Rect& r, std::uint32_t rgb, double alpha = 1) {
  auto p = std::make_shared<rt::Picture>();
  p->setX(r.x), p->setY(r.y), p->setSize(r.w, r.h);
  p->setFill(rgb);
  p->setAlpha(alpha);
  return p;
}

std::shared_ptr<rt::TextField> caption(const std::string& s, const rt::Rect& r, double size, std::uint32_t rgb) {
  auto t = std::make_shared<rt::TextField>();
  t->setX(r.x), t->setY(r.y), t->setSize(r.w, r.h);
  t->setText(s);
  t->setFontSize(size);
  t->setColor(rgb);
  t->setAlign(rt::Align::Center);
  return t;
}

// Stage units per device-independent point, across and down.
std::pair<double, double> pointScale() {
  // A point is 1/160 inch, so dpi / 160 gives pixels per point, and design size over screen size
  // turns pixels into stage units. At 320 dpi on a screen twice the design width that is 2 * 0.5 =
  // 1 unit per point. An unknown dpi or screen size counts as a factor of 1.
  const platform::DeviceProfile& d = lib::services().device;
  const double density = d.dpi > 0 ? d.dpi / 160.0 : 1;
  const double sx = d.screenWidth > 0 ? rt::Stage::kDesignWidth / d.screenWidth : 1;
  const double sy = d.screenHeight > 0 ? rt::Stage::kDesignHeight / d.screenHeight : 1;
  return {density * sx, density * sy};
}

// A banner at the top or bottom edge of the screen keeps its strip free of the stage, as a
// phone app lays its game out beside its ad view; one anywhere else stands over the game.
void layOutBeside(rt::Stage& stage) {
  // Recomputed from the banners now on screen, so it must run after each banner is added, moved,
  // hidden or removed. Hidden banners are skipped, which gives their strip back to the stage. With
  // several at one edge the tallest sets the strip. Half a unit of tolerance absorbs rounding in
  // the scaled positions.
  double top = 0, bottom = 0;
  for (const auto& v : stage.screen().children()) {
    if (v->name() != kBannerName || !v->visible()) continue;
    if (v->y() + v->height() >= rt::Stage::kDesignHeight - 0.5) bottom = std::max(bottom, v->height());
    else if (v->y() <= 0.5) top = std::max(top, v->height());
  }
  stage.setScreenStrips(top, bottom);
}

int intArg(const std::vector<platform::json>& args, std::size_t i) {
  return i < args.size() && args[i].is_number() ? args[i].get<int>() : 0;
}

double numberArg(const std::vector<platform::json>& args, std::size_t i) {
  return i < args.size() && args[i].is_number() ? args[i].get<double>() : 0;
}

}  // namespace

// The views are built back to front: backdrop, panel, texts, close button. The result is weak and
// is empty when no stage is installed, so callers treat an expired pointer as "not showing".
// onClose has to take the view down itself, through removeView; nothing here does.
std::weak_ptr<rt::DisplayObject> fullScreenAd(const std::string& network, const std::string& kind,
                                              std::function<void()> onClose, bool backCloses) {
  rt::Stage* stage = lib::services().stage;
  if (!stage) return {};
  const double W = rt::Stage::kDesignWidth, H = rt::Stage::kDesignHeight;
  auto c = std::make_shared<rt::Container>();
  c->setName(kInterstitialName);
  // The backdrop takes every tap: the ad covers the game until it is closed.
  c->addChild(box({0, 0, W, H}, 0x10141A, 0.94));
  c->addChild(box({120, 140, W - 240, H - 280}, 0x2B3A55));
  auto title = caption(network, {120, 230, W - 240, 60}, 44, 0xF4F1EA);
  title->setName(kNetworkName);
  c->addChild(title);
  c->addChild(caption(kind, {120, 310, W - 240, 40}, 24, 0xC9D1DC));
  auto close = std::make_shared<rt::SimpleButton>();
  close->setName(kCloseName);
  close->setX(W - 136), close->setY(16), close->setSize(120, 56);
  close->fill = 0xF4F1EA;
  close->label = "Close";
  // One callback serves both the button and the back key, so the two ways of closing share any
  // state it holds.
  auto shared = std::make_shared<std::function<void()>>(std::move(onClose));
  close->addEventListener(rt::EventType::CLICK, "ad_close", [shared](rt::Event&) { (*shared)(); });
  c->addChild(close);
  // The back key belongs to the ad on top and reaches nothing under it.
  c->addEventListener(rt::EventType::KEY_DOWN, "ad_back", [shared, backCloses](rt::Event& e) {
    if (e.key != rt::Key::Back) return;
    // The key is swallowed even when it does not close the ad; otherwise Back would act on the
    // game hidden behind it.
    e.stopPropagation();
    e.preventDefault();
    if (backCloses) (*shared)();
  });
  stage->screen().addChild(c);
  return c;
}

bool fullScreenAdShowing() {
  rt::Stage* stage = lib::services().stage;
  if (!stage) return false;
  const auto& views = stage->screen().children();
  // Looks at direct children of the screen layer by name, so a full-screen placeholder has to be
  // added there under kInterstitialName to be counted.
  return std::any_of(views.begin(), views.end(), [](const auto& v) { return v->name() == kInterstitialName; });
}

void removeView(std::weak_ptr<rt::DisplayObject>& view) {
  if (auto v = view.lock()) {
    // The stage is fetched while the view is still attached, and the strips are laid out after the
    // removal so that a departed banner no longer counts. The locked pointer keeps the view alive
    // through both steps.
    rt::Stage* stage = v->stage();
    if (rt::Container* parent = v->parent()) parent->removeChild(v.get());
    if (stage) layOutBeside(*stage);
  }
  view.reset();
}

rt::Rect bannerArea(int w, int h, int anchor) {
  auto [sx, sy] = pointScale();
  // Capped at the screen size, so the leftover space divided up below is never negative.
  const double bw = std::min(w * sx, rt::Stage::kDesignWidth), bh = std::min(h * sy, rt::Stage::kDesignHeight);
  const bool known = anchor >= AdPosition::TOP_LEFT && anchor <= AdPosition::BOTTOM_RIGHT;
  const int code = known ? anchor : AdPosition::BOTTOM_CENTER;
  // Codes run row by row, three to a row. Code 8 gives column 7 % 3 = 1 and row 7 / 3 = 2: half
  // the spare width puts it in the centre, and the full spare height puts it at the bottom. An
  // unknown code falls back to the bottom centre.
  const int column = (code - 1) % 3, row = (code - 1) / 3;
  return {(rt::Stage::kDesignWidth - bw) * column / 2, (rt::Stage::kDesignHeight - bh) * row / 2, bw, bh};
}

rt::Rect bannerAreaAt(int w, int h, double x, double y) {
  auto [sx, sy] = pointScale();
  // Only the size is scaled; x and y are taken as screen units already, and nothing is capped to
  // the screen.
  return {x, y, w * sx, h * sy};
}

SimAdNetwork::SimAdNetwork(std::string network, AdFunctions functions, bool fill)
    : network_(std::move(network)), fn_(std::move(functions)), fill_(fill) {
  // The SDK's own state changes when its answer arrives, before the game hears it.
  onStatus([this](const platform::StatusEvent& e) {
    // A refused show uses the same event code as a failed load. Without the status test it would
    // clear loading_ while a load is still under way, and a second load could start beside it.
    if (e.code == AdEvent::onInterstitialReceive) loading_ = false, loaded_ = true;
    else if (e.code == AdEvent::onInterstitialFailedReceive && e.status != kShowRefused) loading_ = false;
    else if (e.code == AdEvent::onMoreAppReceive) moreLoading_ = false, moreLoaded_ = true;
    else if (e.code == AdEvent::onMoreAppFailedReceive) moreLoading_ = false;
  });
}

SimAdNetwork::~SimAdNetwork() {
  *alive_ = false;
  // The stage owns the views, so they would stay on screen after the network is gone, with a close
  // button that does nothing.
  removeViews();
}

bool SimAdNetwork::bannerShowing() const {
  auto b = banner_.lock();
  return b && b->visible() && b->onStage();
}

void SimAdNetwork::removeViews() {
  removeView(banner_);
  removeView(interstitial_);
  removeView(moreApps_);
}

// The answer time runs first on the game clock, then delay_ polls pass. delay_ is read when the
// timer fires, so a change made in between applies. Without an answer time or a player only the
// polls count. The timer can outlast the network, hence the weak flag.
void SimAdNetwork::answer(platform::StatusEvent event) {
  rt::Player* player = lib::services().player;
  if (answerMs_ <= 0 || !player) {
    emit(std::move(event), delay_);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  player->timers().once(answerMs_, [this, alive, event = std::move(event)] {
    if (alive.lock()) emit(event, delay_);
  });
}

void SimAdNetwork::loadMoreApps() {
  if (moreLoading_ || moreLoaded_) return;
  moreLoading_ = true;
  if (fill_) answer({AdEvent::onMoreAppReceive, "loaded"});
  else answer({AdEvent::onMoreAppFailedReceive, "No fill"});
}

void SimAdNetwork::load() {
  // A request during a load or with an ad in hand is dropped without an event, so one load gives
  // one answer. The status listener clears loading_ when that answer arrives. Whether it succeeds
  // is fixed here, from fill_ at the time of the request.
  if (loading_ || loaded_) return;
  loading_ = true;
  if (fill_) answer({AdEvent::onInterstitialReceive, "loaded"});
  else answer({AdEvent::onInterstitialFailedReceive, "No fill"});
}

void SimAdNetwork::showBannerAt(const rt::Rect& area) {
  if (!fill_) {
    emit({AdEvent::onBannerFailedReceive, "No fill"}, delay_);
    return;
  }
  rt::Stage* stage = lib::services().stage;
  std::shared_ptr<rt::DisplayObject> view = banner_.lock();
  // An existing view is reused and just moved and shown again. Its box and caption are fixed at
  // creation, so a change of size must remove the view first, as respond does.
  if (!view && stage) {
    auto c = std::make_shared<rt::Container>();
    c->setName(kBannerName);
    c->addChild(box({0, 0, area.w, area.h}, 0x2B3A55));
    auto text = caption(network_ + " banner " + std::to_string(bannerW_) + " x " + std::to_string(bannerH_),
                        {0, area.h / 2 - 14, area.w, 28}, 18, 0xF4F1EA);
    text->setName(kBannerCaptionName);
    c->addChild(text);
    c->setSize(area.w, area.h);
    // Under every full-screen ad, whichever came first.
    stage->screen().addChildAt(c, 0);
    banner_ = c;
    view = c;
  }
  if (view) {
    view->setX(area.x), view->setY(area.y);
    view->setVisible(true);
    if (rt::Stage* on = view->stage()) layOutBeside(*on);
  }
  // Receipt is reported once per banner size, not at each show. The level has the "W_H" form that
  // sizeOfLevel reads, such as "320_50".
  if (!bannerReceived_) {
    bannerReceived_ = true;
    emit({AdEvent::onBannerReceive, std::to_string(bannerW_) + "_" + std::to_string(bannerH_)}, delay_);
  }
}

void SimAdNetwork::showInterstitialView() {
  std::weak_ptr<bool> alive = alive_;
  interstitial_ = fullScreenAd(network_, "Interstitial ad (simulated)", [this, alive] {
    if (alive.lock()) closeInterstitial();
  });
}

void SimAdNetwork::closeInterstitial() {
  // Makes a second close harmless: one shown ad gives one dismiss event. The reload comes after
  // that event, and can start because showing the ad had already cleared loaded_.
  if (interstitial_.expired()) return;
  removeView(interstitial_);
  emit({AdEvent::onInterstitialDismiss, ""});
  if (cacheAfterDismiss_) load();
}

// Names are compared with the network's own table, and one that matches no branch, such as
// initInterstitial, returns null. The readiness questions return a value; the other branches
// return null and report through status events.
platform::json SimAdNetwork::respond(const std::string& function, const std::vector<platform::json>& args) {
  if (scripted(function)) return SimContext::respond(function, args);
  if (function == fn_.isInterstitialReady) return loaded_;
  if (function == fn_.cacheInterstitial) {
    load();
  } else if (function == fn_.showInterstitial) {
    if (fullScreenAdShowing()) {
      // The loaded ad stays loaded for a later request.
      emit({AdEvent::onInterstitialFailedReceive, kRefusedLevel, kShowRefused});
      return nullptr;
    }
    if (!loaded_) {
      emit({"LOGGING", "show: no interstitial loaded"});
      return nullptr;
    }
    // A loaded ad is spent by showing it; another show needs a new load.
    loaded_ = false;
    showInterstitialView();
    emit({AdEvent::onInterstitialPresent, ""});
  } else if (function == fn_.isMoreAppReady) {
    return moreLoaded_;
  } else if (function == fn_.cacheMoreApp) {
    loadMoreApps();
  } else if (function == fn_.showMoreApp) {
    // Shown at once when loaded, else loaded and shown on arrival: the page is asked for on demand.
    if (!moreLoaded_ || moreAppsShowing()) {
      // With the page already up it is not opened twice. loadMoreApps itself ignores the request
      // if a load is running or a page is already in hand.
      loadMoreApps();
      return nullptr;
    }
    moreLoaded_ = false;
    std::weak_ptr<bool> alive = alive_;
    moreApps_ = fullScreenAd(network_, "More games (simulated)", [this, alive] {
      if (!alive.lock()) return;
      removeView(moreApps_);
      emit({AdEvent::onMoreAppDismiss, ""});
    });
    emit({AdEvent::onMoreAppPresent, ""});
  } else if (function == fn_.initBanner) {
    bannerW_ = intArg(args, 0), bannerH_ = intArg(args, 1);
    bannerReceived_ = false;
    removeView(banner_);  // a new size is a new banner view
  } else if (function == fn_.showBanner || function == fn_.showBannerAbsolute) {
    // Index of the first argument after the size. With sizeInShow, (320, 50, 8) holds the anchor
    // at index 2; without it the anchor is at index 0, as the size came from the banner set-up. An
    // absolute show reads x and y from this index and the next.
    std::size_t at = 0;
    if (fn_.sizeInShow) {
      const int w = intArg(args, 0), h = intArg(args, 1);
      // Repeating the same size keeps the view and sends no new receive event; a different size
      // starts over as a new banner.
      if (w != bannerW_ || h != bannerH_) {
        bannerW_ = w, bannerH_ = h, bannerReceived_ = false;
        removeView(banner_);
      }
      at = 2;
    }
    if (function == fn_.showBanner) showBannerAt(bannerArea(bannerW_, bannerH_, intArg(args, at)));
    else showBannerAt(bannerAreaAt(bannerW_, bannerH_, numberArg(args, at), numberArg(args, at + 1)));
  } else if (function == fn_.hideBanner) {
    if (auto v = banner_.lock()) {
      // The view is hidden, not removed, so the next show brings it back without another receive
      // event. The strips must be laid out again to return its space to the stage.
      v->setVisible(false);
      if (rt::Stage* on = v->stage()) layOutBeside(*on);
    }
  } else if (function == fn_.setCacheAfterDismiss) {
    cacheAfterDismiss_ = !args.empty() && args[0].is_boolean() && args[0].get<bool>();
  }
  return nullptr;
}

SimAdColony::SimAdColony(bool fill) : fill_(fill) {
  onStatus([this](const platform::StatusEvent& e) {
    // The prefix test leaves out the zone that follows. An offer of "false" does not withdraw an
    // earlier one; showing or cancelling does.
    if (e.level == kLevel && e.code.starts_with("AdAvailabilityChange|true")) available_ = true;
  });
}

SimAdColony::~SimAdColony() {
  *alive_ = false;
  removeView(video_);
}

void SimAdColony::offer(int afterPolls) {
  emit({std::string("AdAvailabilityChange|") + (fill_ ? "true|" : "false|") + zone_, kLevel}, afterPolls);
}

void SimAdColony::closeVideo() {
  if (video_.expired()) return;
  removeView(video_);
  emit({"AdFinished|true", kLevel});
  // One poll more than the offer made by configure, so the next video is announced after the
  // finish event.
  offer(delay_ + 1);  // the next video
}

platform::json SimAdColony::respond(const std::string& function, const std::vector<platform::json>& args) {
  if (scripted(function)) return SimContext::respond(function, args);
  // The zone is read from the last argument, whatever comes before it; a missing or non-string one
  // gives an empty zone.
  const std::string zone = !args.empty() && args.back().is_string() ? args.back().get<std::string>() : "";
  if (function == "isSupported") return true;
  if (function == "configure") {
    zone_ = zone;
    offer(delay_);
  } else if (function == "isVideoAvailable") {
    return available_ && zone == zone_;
  } else if (function == "showVideoAd") {
    // A show that cannot start is ignored without an event. Otherwise the offer is used up, and
    // isVideoAvailable stays false until the next offer arrives.
    if (!available_ || zone != zone_ || videoShowing()) return nullptr;
    available_ = false;
    std::weak_ptr<bool> alive = alive_;
    // Back does not skip a video: only its close button ends it, as watched.
    video_ = fullScreenAd(
        "AdColony", "Video ad (simulated)",
        [this, alive] {
          if (alive.lock()) closeVideo();
        },
        false);
    emit({"AdStarted", kLevel});
  } else if (function == "cancelAd") {
    available_ = false;
  }
  return nullptr;
}

platform::json SimNetworkInfo::respond(const std::string& function, const std::vector<platform::json>& args) {
  if (scripted(function)) return SimContext::respond(function, args);
  // Read from the device at each call, so a change of the Wi-Fi state shows in the next answer.
  if (function == "isWifi") return lib::services().device.wifi;
  return nullptr;
}

// A network with banners behind a set-up call, and interstitials.
template <class F, class Names>
AdFunctions bannerNetwork(const Names& cacheAfterDismiss) {
  // The cache-after-dismiss name is passed in because the two name structs call that member
  // differently. The more-app names stay empty, so such calls match no branch in respond.
  AdFunctions f;
  f.initBanner = F::initBanner, f.showBanner = F::showBanner, f.showBannerAbsolute = F::showBannerAbsolute;
  f.hideBanner = F::hideBanner, f.initInterstitial = F::initInterstitial, f.cacheInterstitial = F::cacheInterstitial;
  f.showInterstitial = F::showInterstitial, f.isInterstitialReady = F::isInterstitialReady;
  f.setCacheAfterDismiss = cacheAfterDismiss;
  return f;
}

AdFunctions admobFunctions() {
  return bannerNetwork<AdmobFunNames>(AdmobFunNames::setCacheInterstitialAfterDismissInterstitial);
}

AdFunctions inmobiFunctions() {
  return bannerNetwork<InmobiFunNames>(InmobiFunNames::cacheInterstitialAfterDismissInterstitial);
}

AdFunctions chartboostFunctions() {
  using F = ChartboostFunNames;
  AdFunctions f;
  f.initInterstitial = F::initInterstitial, f.cacheInterstitial = F::cacheInterstitial;
  f.showInterstitial = F::showInterstitial, f.isInterstitialReady = F::isInterstitialReady;
  f.setCacheAfterDismiss = F::cacheInterstitialAfterDismissInterstitial;
  f.cacheMoreApp = F::cacheMoreApp, f.showMoreApp = F::showMoreApp, f.isMoreAppReady = F::isMoreAppReady;
  return f;
}

AdFunctions baiduFunctions() {
  AdFunctions f;
  f.showBanner = "showBanner", f.showBannerAbsolute = "showBannerAbsolute", f.hideBanner = "hideBanner";
  f.cacheInterstitial = "loadInterstitial", f.showInterstitial = "showInterstitial";
  f.isInterstitialReady = "isInterstitialReady";
  // There is no banner set-up name here, so each show must bring the size along.
  f.sizeInShow = true;
  return f;
}

void registerAdSims(platform::SimBridges& bridges, bool fill, int answerMs) {
  // Builds a factory that holds its own copies of the settings, so it stays valid after this
  // function returns. Each context it creates is a new network with its own load and banner state.
  // AdColony gets no answer time: its offers are timed in polls alone.
  const auto network = [fill, answerMs](const char* name, AdFunctions (*functions)()) {
    return [=] {
      auto n = std::make_shared<SimAdNetwork>(name, functions(), fill);
      n->setAnswerTime(answerMs);
      return n;
    };
  };
  bridges.registerContext(Inmobi::BRIDGE_ID, network("InMobi", inmobiFunctions));
  bridges.registerContext(Chartboost::BRIDGE_ID, network("Chartboost", chartboostFunctions));
  bridges.registerContext(BaiduAds::BRIDGE_ID, network("Baidu", baiduFunctions));
  bridges.registerContext(AdColonyVideo::BRIDGE_ID, [fill] { return std::make_shared<SimAdColony>(fill); });
  bridges.registerContext(NetworkInfo::BRIDGE_ID, [] { return std::make_shared<SimNetworkInfo>(); });
  bridges.registerContext(Admob::BRIDGE_ID, network("AdMob", admobFunctions));
}

}  // namespace ads::sim
