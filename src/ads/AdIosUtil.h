#pragma once
// The main ad mediation manager, one for the run. From the configuration it builds one
// adapter per network it knows, keeps them in a banner list and an interstitial list sorted
// by ration, rotates interstitials by ration with a cap per network and run, and draws the
// banner network by weight. While `enable` is false every show and cache request returns.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/AdMediation.h"
#include "lib/Conversions.h"

namespace lib {
class AdManifest;
}
namespace platform {
class Random;
}

namespace ads {

class AdBase;

class AdIosUtil : public lib::AdMediation {
public:
  // Created on first call; callable at any time, also before init.
  static AdIosUtil& getInstance();
  // The manager as at launch, for a new run: every adapter and native client goes.
  static void reset();

  // While false, showBannerAd does nothing.
  static inline bool is_can_show_banner = true;
  // True while a video ad is on screen: no banner is shown.
  static inline bool is_banner_hide_when_show_video_ad = false;

  bool enable() const override { return enable_; }
  void setEnable(bool on) override { enable_ = on; }
  // Builds the adapters of the record's networks, in the order of its fields.
  void init(lib::AdManifest& manifest) override;
  void setBannerAligh(int anchor) override;
  void showBannerAd(bool small = false) override;
  void showBannerAbsolute(double x, double y, bool small = false);
  void hiddenBannerAd();
  void showInterstitialAd() override;
  // An interstitial on every interstitial_frequency-th win; true when one was asked for.
  bool showInterstitialAdByWinTimes(int wins);
  // The designated network's interstitial (ad_interstitial_gameFail when no tag) on every
  // interstitial_frequency_gameFail-th call; true when one was asked for.
  bool showInterstitialByAdTypeAndFailTimes(int times, const lib::Text& tag = std::nullopt);
  void showInterstitialByAdType(const std::string& tag);
  void showGameStartInterstitial() override;
  void cacheNextInterstitialAd();
  void increaseRation();
  bool onlyThisOneLeft(const AdBase* adapter) const;
  bool disposeInterstitialAdPlatform(AdBase* adapter);
  AdBase* getAdPlatformByName(const std::string& tag) const;
  void cacheAllInterstitial();
  void updateManifest();
  void showMoreApps();

  // Builds a network's adapter from its tag; null for a tag without one.
  using AdapterMaker = std::function<std::unique_ptr<AdBase>(const std::string& tag, lib::AdManifest& manifest)>;
  // The networks this game knows: AdMob.
  static std::unique_ptr<AdBase> makeAdapter(const std::string& tag, lib::AdManifest& manifest);
  // Tests build networks of their own; reset() puts the game's back.
  void setAdapterMaker(AdapterMaker maker) { maker_ = std::move(maker); }

  // The banner draw's source of r; by default the services' random source.
  void setRandom(platform::Random* random) { random_ = random; }

  const std::vector<AdBase*>& adBannerList() const { return adBannerList_; }
  const std::vector<AdBase*>& adInterstitialList() const { return adInterstitialList_; }
  const std::vector<AdBase*>& adList() const { return adList_; }
  AdBase* curBanner() const { return curBanner_; }
  int curRation() const { return curRation_; }
  int numInterstitials() const { return numInterstitials_; }
  bool inited() const { return inited_; }

  // The banner list's network for a draw r in [0, total): the first whose running sum of
  // ad_banner_ration is greater than r; null for an empty list.
  static AdBase* bannerFor(const std::vector<AdBase*>& list, int r);
  // count is a whole multiple of frequency; a frequency of 0 or below never is.
  static bool onEvery(int count, int frequency);

private:
  AdIosUtil() = default;
  AdBase* getInterstitialRationAt(int ration) const;
  AdBase* chooseInterstitialAvariableAd(int ration);
  bool inList(const std::vector<AdBase*>& list, const AdBase* adapter) const;
  // Draws and shows; absolute: at x, y.
  void drawBanner(bool small, bool absolute, double x, double y);
  template <class... Ts>
  void log(const Ts&... values) const;

  bool enable_ = false;
  bool inited_ = false;
  lib::AdManifest* manifest_ = nullptr;
  std::vector<std::unique_ptr<AdBase>> built_;
  std::vector<AdBase*> adBannerList_, adInterstitialList_, adList_;
  AdBase* curBanner_ = nullptr;
  int curRation_ = -1;
  int numInterstitials_ = 0;
  platform::Random* random_ = nullptr;
  AdapterMaker maker_;
};

}  // namespace ads
