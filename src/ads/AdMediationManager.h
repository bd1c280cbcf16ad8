#pragma once
// The design both ad managers share. From the configuration it builds one adapter per
// network the manager knows, keeps them in a banner list and an interstitial list sorted by
// ration, rotates interstitials by ration with a cap per network and run, and draws the
// banner network by weight. While `enable` is false every show and cache request returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/Conversions.h"

namespace lib {
class AdManifest;
}
namespace platform {
class Random;
}

namespace ads {

class AdBase;

class AdMediationManager {
public:
  virtual ~AdMediationManager();
  AdMediationManager(const AdMediationManager&) = delete;
  AdMediationManager& operator=(const AdMediationManager&) = delete;

  bool enable() const { return enable_; }
  void setEnable(bool on) { enable_ = on; }
  // Builds the adapters of the record's networks, in the order of its fields.
  void init(lib::AdManifest& manifest);
  void setBannerAligh(int anchor);
  void showBannerAd(bool small = false);
  void showBannerAbsolute(double x, double y, bool small = false);
  void hiddenBannerAd();
  void showInterstitialAd();
  // An interstitial on every interstitial_frequency-th win; true when one was asked for.
  bool showInterstitialAdByWinTimes(int wins);
  // The designated network's interstitial (ad_interstitial_gameFail when no tag) on every
  // interstitial_frequency_gameFail-th call; true when one was asked for.
  bool showInterstitialByAdTypeAndFailTimes(int times, const lib::Text& tag = std::nullopt);
  void showInterstitialByAdType(const std::string& tag);
  void showGameStartInterstitial();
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
  // Tests build networks of their own; a new run puts the manager's own back.
  void setAdapterMaker(AdapterMaker maker) { maker_ = std::move(maker); }

  // The banner draw's source of r; by default the services' random source.
  void setRandom(platform::Random* random) { random_ = random; }

  const std::vector<AdBase*>& adBannerList() const { return adBannerList_; }
  const std::vector<AdBase*>& adInterstitialList() const { return adInterstitialList_; }
  const std::vector<AdBase*>& adList() const { return adList_; }
  AdBase* curBanner() const { return curBanner_; }
  std::int64_t curRation() const { return curRation_; }
  int numInterstitials() const { return numInterstitials_; }
  bool inited() const { return inited_; }

  // The banner list's network for a draw r in [0, total): the first whose running sum of
  // ad_banner_ration is greater than r; null for an empty list. The sum is kept wide: the
  // weights come from the configuration, and any int may stand there.
  static AdBase* bannerFor(const std::vector<AdBase*>& list, std::int64_t r);
  // count is a whole multiple of frequency; a frequency of 0 or below never is.
  static bool onEvery(int count, int frequency);

protected:
  explicit AdMediationManager(const char* tag);
  // The adapter of a tag this manager builds, else null.
  virtual std::unique_ptr<AdBase> makeAdapter(const std::string& tag, lib::AdManifest& manifest) = 0;
  // The manager's own two banner switches.
  virtual bool canShowBanner() const = 0;
  virtual bool bannerHiddenForVideo() const = 0;
  // The main manager takes the banner form from the configuration.
  virtual bool bannerFormFromConfiguration() const { return false; }
  // The video manager also logs its requests.
  virtual bool logsRequests() const { return false; }
  // Back to the state at launch: every adapter goes.
  void clearRun();

private:
  AdBase* getInterstitialRationAt(std::int64_t ration) const;
  AdBase* chooseInterstitialAvariableAd(std::int64_t ration);
  bool inList(const std::vector<AdBase*>& list, const AdBase* adapter) const;
  // Draws and shows; absolute: at x, y.
  void drawBanner(bool small, bool absolute, double x, double y);
  template <class... Ts>
  void log(const Ts&... values) const;

  const char* tag_;
  bool enable_ = false;
  bool inited_ = false;
  lib::AdManifest* manifest_ = nullptr;
  std::vector<std::unique_ptr<AdBase>> built_;
  std::vector<AdBase*> adBannerList_, adInterstitialList_, adList_;
  AdBase* curBanner_ = nullptr;
  // Wider than a ration: a step from the largest int a configuration can give moves on
  // past it instead of overflowing.
  std::int64_t curRation_ = -1;
  int numInterstitials_ = 0;
  platform::Random* random_ = nullptr;
  AdapterMaker maker_;
};

}  // namespace ads
