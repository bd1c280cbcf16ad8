#pragma once
// The AdColony adapter of the video manager. It configures the video SDK for the app and
// zone, turns the SDK's status codes into the four video events on the class's dispatcher
// (the library's video button listens there), and keeps the main manager's banner away
// while a video plays.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdBase.h"
#include "lib/VideoMediation.h"
#include "platform/bridges.h"

namespace ads {

// The video-ad SDK bridge: supported test, configure, availability, show and cancel for a
// zone, and status events (code, level).
class AdColonyVideo : public rt::EventDispatcher {
public:
  static constexpr const char* BRIDGE_ID = "ads.adcolony";
  AdColonyVideo();
  ~AdColonyVideo() override;

  bool isSupported();
  void configure(const std::string& appVersion, const std::string& appId, const std::string& zoneId);
  bool isVideoAvailable(const std::string& zoneId);
  void showVideoAd(const std::string& zoneId);
  void cancelAd(const std::string& zoneId);
  // One status handler at a time; an empty one stops listening.
  void setStatusHandler(std::function<void(const std::string& code, const std::string& level)> handler);
  void dispose();

private:
  std::shared_ptr<platform::BridgeContext> context_;
  std::function<void(const std::string&, const std::string&)> handler_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The network-information service: whether the device is on Wi-Fi.
struct NetworkInfo {
  static constexpr const char* BRIDGE_ID = "ads.network_info";
  static bool isWifi();
};

class AdAdcolony : public AdBase, public lib::VideoAdapter {
public:
  static constexpr const char* INTERSTITIAL_CACHE_READY = lib::VideoAdEvents::INTERSTITIAL_CACHE_READY;
  static constexpr const char* INTERSTITIAL_PLAY_START = lib::VideoAdEvents::INTERSTITIAL_PLAY_START;
  static constexpr const char* INTERSTITIAL_PLAY_FINISHED = lib::VideoAdEvents::INTERSTITIAL_PLAY_FINISHED;
  static constexpr const char* FINISH_ALL_PLAYABLE_TIMES = lib::VideoAdEvents::FINISH_ALL_PLAYABLE_TIMES;
  // The bridge is released this long after the drop (and never while a video plays).
  static constexpr int RELEASE_DELAY_MS = 10000;

  static rt::EventDispatcher& eventDispatcher() { return lib::VideoAdEvents::eventDispatcher(); }

  explicit AdAdcolony(lib::AdManifest* manifest);
  ~AdAdcolony() override;

  bool isInterstitialAvariable() override { return AdBase::isInterstitialAvariable(); }
  bool isInterstitialReady() override;
  void showInterstitial_wrap_native() override;
  void updateManifest() override;
  void cancelInterstitial();

  const std::string& app_id() const { return app_id_; }
  const std::string& zone_id() const { return zone_id_; }
  bool bridgeReleased() const { return !_ad_instance; }

protected:
  AdColonyVideo& plat();
  void _init() override;
  void _showInterstitial() override;
  void _cacheInterstitial() override {}
  void _dispose() override;
  void onInterstitialReceive() override;
  void onInterstitialPresent() override;
  void onInterstitialFailedReceive() override;

private:
  void onStatus(const std::string& code, const std::string& level);
  void release();

  std::string app_id_, zone_id_;
  std::unique_ptr<AdColonyVideo> _ad_instance;
  bool playing_ = false;         // a video was started and has not ended
  bool releaseDue_ = false;      // the delayed release waits for the playing video
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ads
