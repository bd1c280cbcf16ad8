#include "ads/SimAdSdks.h"

#include <algorithm>

#include "ads/AdEvent.h"
#include "ads/AdPosition.h"
#include "ads/Admob.h"
#include "lib/Log.h"
#include "lib/services.h"
#include "runtime/stage.h"

namespace ads::sim {
namespace {

constexpr const char* kBannerName = "ad_banner";
constexpr const char* kBannerCaptionName = "ad_banner_caption";
constexpr const char* kInterstitialName = "ad_interstitial";
constexpr const char* kCloseName = "ad_close_btn";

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
  const platform::DeviceProfile& d = lib::services().device;
  const double density = d.dpi > 0 ? d.dpi / 160.0 : 1;
  const double sx = d.screenWidth > 0 ? rt::Stage::kDesignWidth / d.screenWidth : 1;
  const double sy = d.screenHeight > 0 ? rt::Stage::kDesignHeight / d.screenHeight : 1;
  return {density * sx, density * sy};
}

int intArg(const std::vector<platform::json>& args, std::size_t i) {
  return i < args.size() && args[i].is_number() ? args[i].get<int>() : 0;
}

double numberArg(const std::vector<platform::json>& args, std::size_t i) {
  return i < args.size() && args[i].is_number() ? args[i].get<double>() : 0;
}

}  // namespace

rt::Rect bannerArea(int w, int h, int anchor) {
  auto [sx, sy] = pointScale();
  const double bw = std::min(w * sx, rt::Stage::kDesignWidth), bh = std::min(h * sy, rt::Stage::kDesignHeight);
  const int code = anchor >= AdPosition::TOP_LEFT && anchor <= AdPosition::BOTTOM_RIGHT ? anchor : AdPosition::BOTTOM_CENTER;
  const int column = (code - 1) % 3, row = (code - 1) / 3;
  return {(rt::Stage::kDesignWidth - bw) * column / 2, (rt::Stage::kDesignHeight - bh) * row / 2, bw, bh};
}

rt::Rect bannerAreaAt(int w, int h, double x, double y) {
  auto [sx, sy] = pointScale();
  return {x, y, w * sx, h * sy};
}

SimAdNetwork::SimAdNetwork(std::string network, AdFunctions functions, bool fill)
    : network_(std::move(network)), fn_(std::move(functions)), fill_(fill) {
  // The SDK's own state changes when its answer arrives, before the game hears it.
  onStatus([this](const platform::StatusEvent& e) {
    if (e.code == AdEvent::onInterstitialReceive) loading_ = false, loaded_ = true;
    else if (e.code == AdEvent::onInterstitialFailedReceive) loading_ = false;
  });
}

SimAdNetwork::~SimAdNetwork() {
  *alive_ = false;
  removeViews();
}

bool SimAdNetwork::bannerShowing() const {
  auto b = banner_.lock();
  return b && b->visible() && b->onStage();
}

void SimAdNetwork::removeViews() {
  for (auto* view : {&banner_, &interstitial_}) {
    if (auto v = view->lock())
      if (rt::Container* parent = v->parent()) parent->removeChild(v.get());
    view->reset();
  }
}

void SimAdNetwork::load() {
  if (loading_ || loaded_) return;
  loading_ = true;
  if (fill_) emit({AdEvent::onInterstitialReceive, "loaded"}, delay_);
  else emit({AdEvent::onInterstitialFailedReceive, "No fill"}, delay_);
}

void SimAdNetwork::showBannerAt(const rt::Rect& area) {
  if (!fill_) {
    emit({AdEvent::onBannerFailedReceive, "No fill"}, delay_);
    return;
  }
  rt::Stage* stage = lib::services().stage;
  std::shared_ptr<rt::DisplayObject> view = banner_.lock();
  if (!view && stage) {
    auto c = std::make_shared<rt::Container>();
    c->setName(kBannerName);
    c->addChild(box({0, 0, area.w, area.h}, 0x2B3A55));
    auto text = caption(network_ + " banner " + std::to_string(bannerW_) + " x " + std::to_string(bannerH_),
                        {0, area.h / 2 - 14, area.w, 28}, 18, 0xF4F1EA);
    text->setName(kBannerCaptionName);
    c->addChild(text);
    stage->addChild(c);
    banner_ = c;
    view = c;
  }
  if (view) {
    view->setX(area.x), view->setY(area.y);
    view->setVisible(true);
  }
  if (!bannerReceived_) {
    bannerReceived_ = true;
    emit({AdEvent::onBannerReceive, std::to_string(bannerW_) + "_" + std::to_string(bannerH_)}, delay_);
  }
}

void SimAdNetwork::showInterstitialView() {
  rt::Stage* stage = lib::services().stage;
  if (!stage) return;
  const double W = rt::Stage::kDesignWidth, H = rt::Stage::kDesignHeight;
  auto c = std::make_shared<rt::Container>();
  c->setName(kInterstitialName);
  // The backdrop takes every tap: the ad covers the game until it is closed.
  c->addChild(box({0, 0, W, H}, 0x10141A, 0.94));
  c->addChild(box({120, 140, W - 240, H - 280}, 0x2B3A55));
  c->addChild(caption(network_, {120, 230, W - 240, 60}, 44, 0xF4F1EA));
  c->addChild(caption("Interstitial ad (simulated)", {120, 310, W - 240, 40}, 24, 0xC9D1DC));
  auto close = std::make_shared<rt::SimpleButton>();
  close->setName(kCloseName);
  close->setX(W - 136), close->setY(16), close->setSize(120, 56);
  close->fill = 0xF4F1EA;
  close->label = "Close";
  std::weak_ptr<bool> alive = alive_;
  close->addEventListener(rt::EventType::CLICK, "ad_close", [this, alive](rt::Event&) {
    if (alive.lock()) closeInterstitial();
  });
  c->addChild(close);
  stage->addChild(c);
  interstitial_ = c;
}

void SimAdNetwork::closeInterstitial() {
  auto view = interstitial_.lock();
  if (!view) return;
  if (rt::Container* parent = view->parent()) parent->removeChild(view.get());
  interstitial_.reset();
  emit({AdEvent::onInterstitialDismiss, ""});
  if (cacheAfterDismiss_) load();
}

platform::json SimAdNetwork::respond(const std::string& function, const std::vector<platform::json>& args) {
  if (scripted(function)) return SimContext::respond(function, args);
  if (function == fn_.isInterstitialReady) return loaded_;
  if (function == fn_.cacheInterstitial) {
    load();
  } else if (function == fn_.showInterstitial) {
    if (!loaded_ || interstitialShowing()) {
      emit({"LOGGING", "show: no interstitial loaded"});
      return nullptr;
    }
    loaded_ = false;
    showInterstitialView();
    emit({AdEvent::onInterstitialPresent, ""});
  } else if (function == fn_.initBanner) {
    bannerW_ = intArg(args, 0), bannerH_ = intArg(args, 1);
    bannerReceived_ = false;
    // A new size is a new banner view.
    if (auto v = banner_.lock())
      if (rt::Container* parent = v->parent()) parent->removeChild(v.get());
    banner_.reset();
  } else if (function == fn_.showBanner) {
    showBannerAt(bannerArea(bannerW_, bannerH_, intArg(args, 0)));
  } else if (function == fn_.showBannerAbsolute) {
    showBannerAt(bannerAreaAt(bannerW_, bannerH_, numberArg(args, 0), numberArg(args, 1)));
  } else if (function == fn_.hideBanner) {
    if (auto v = banner_.lock()) v->setVisible(false);
  } else if (function == fn_.setCacheAfterDismiss) {
    cacheAfterDismiss_ = !args.empty() && args[0].is_boolean() && args[0].get<bool>();
  }
  return nullptr;
}

AdFunctions admobFunctions() {
  using F = AdmobFunNames;
  return {F::initBanner,          F::showBanner,        F::showBannerAbsolute,
          F::hideBanner,          F::initInterstitial,  F::cacheInterstitial,
          F::showInterstitial,    F::isInterstitialReady, F::setCacheInterstitialAfterDismissInterstitial};
}

void registerAdSims(platform::SimBridges& bridges, bool fill) {
  bridges.registerContext(Admob::BRIDGE_ID, [fill] { return std::make_shared<SimAdNetwork>("AdMob", admobFunctions(), fill); });
}

}  // namespace ads::sim
