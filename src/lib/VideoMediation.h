#pragma once
// The video ad mediation as the library sees it (the ad layer implements it as
// ads::AdIosUtil_video with its AdColony adapter), and the video adapter's four events,
// carried as plain events on one dispatcher shared by every adapter. Listeners may be added
// before any adapter exists.
#include <string>

#include "runtime/events.h"

namespace lib {

class AdManifest;

class VideoAdapter {
public:
  virtual ~VideoAdapter() = default;
  // False once the adapter's interstitial requests reached their cap.
  virtual bool isInterstitialAvariable() = 0;
  // Whether the video SDK has a video for the adapter's zone.
  virtual bool isInterstitialReady() = 0;
};

class VideoMediation {
public:
  virtual ~VideoMediation() = default;
  virtual bool enable() const = 0;
  virtual void setEnable(bool on) = 0;
  virtual void init(AdManifest& manifest) = 0;
  // The first listed adapter with the tag, or null.
  virtual VideoAdapter* getAdPlatformByName(const std::string& tag) = 0;
  virtual void showInterstitialByAdType(const std::string& tag) = 0;
};

struct VideoAdEvents {
  static constexpr const char* INTERSTITIAL_CACHE_READY = "INTERSTITIAL_CACHE_READY";
  static constexpr const char* INTERSTITIAL_PLAY_START = "INTERSTITIAL_PLAY_START";
  static constexpr const char* INTERSTITIAL_PLAY_FINISHED = "INTERSTITIAL_PLAY_FINISHED";
  static constexpr const char* FINISH_ALL_PLAYABLE_TIMES = "FINISH_ALL_PLAYABLE_TIMES";
  // The tag of the video network.
  static constexpr const char* ADCOLONY = "adcolony";

  // Created on first use, kept for the run.
  static rt::EventDispatcher& eventDispatcher();
};

// The installed video mediation; null: video requests do nothing.
VideoMediation* videoMediation();

}  // namespace lib
