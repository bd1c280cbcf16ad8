#pragma once
// The ad mediation as the library sees it. The ad layer implements it (ads::AdIosUtil) and
// the front end installs it as services().ads; the library never reaches up into the ad
// layer itself. Every operation returns at once.
namespace lib {

class AdManifest;

class AdMediation {
public:
  virtual ~AdMediation() = default;
  virtual bool enable() const = 0;
  virtual void setEnable(bool on) = 0;
  virtual void init(AdManifest& manifest) = 0;
  // An anchor code of AdPosition.
  virtual void setBannerAligh(int anchor) = 0;
  virtual void showGameStartInterstitial() = 0;
  virtual void showInterstitialAd() = 0;
  virtual void showBannerAd(bool small = false) = 0;
};

}  // namespace lib
