/*
 * Chooses which network shows the next interstitial or banner. init turns manifest fields into
 * adapters owned by built_; the three lists only borrow them, sorted by ration where order
 * matters. Interstitials follow curRation_, which the adapters advance through increaseRation when
 * an ad is presented or fails to load, while banners are drawn at random by weight. A network that
 * gives up sends a dispose event and leaves the interstitial rotation, so lists can shrink during
 * calls into adapters.
 */
#include "ads/AdMediationManager.h"

#include <algorithm>
#include <cmath>

#include "ads/AdBase.h"
#include "ads/AdPlatformEvent.h"
#include "lib/AdManifest.h"
#include "lib/LibConsts.h"
#include "lib/ShareUtil.h"
#include "lib/services.h"
#include "platform/random.h"

namespace ads {
namespace {

// The rest of a field name after this prefix is the network tag: ad_enable_interstitial_x gives x.
constexpr std::string_view kInterstitialPrefix = "ad_enable_interstitial_";


std::string listText(const std::vector<AdBase*>& list) {
  std::string text;
  for (const AdBase* a : list) text += (text.empty() ? "" : ",") + a->name();
  return text;
}

}  // namespace

template <class... Ts>
void AdMediationManager::log(const Ts&... values) const {
  logTagged(tag_, {lib::textOf(values)...});
}

AdMediationManager::AdMediationManager(const char* tag) : tag_(tag) {}
AdMediationManager::~AdMediationManager() = default;

void AdMediationManager::clearRun() {
  // The lists hold raw pointers into built_, so they are emptied before the adapters are
  // destroyed.
  adBannerList_.clear(), adInterstitialList_.clear(), adList_.clear();
  curBanner_ = nullptr;
  built_.clear();
  enable_ = inited_ = false;
  manifest_ = nullptr;
  curRation_ = -1;
  numInterstitials_ = 0;
  random_ = nullptr;
  maker_ = nullptr;
}

void AdMediationManager::init(lib::AdManifest& manifest) {
  manifest_ = &manifest;
  enable_ = manifest.ad_enable_all;
  // A second init only takes the new manifest and its enable flag; adapters and rotation stay as
  // they are.
  if (inited_) return;
  inited_ = true;
  std::vector<std::string> tags;
  for (const lib::AdManifest::Field& f : lib::AdManifest::fields()) {
    std::string_view key = f.name;
    if (key.starts_with(kInterstitialPrefix)) tags.emplace_back(key.substr(kInterstitialPrefix.size()));
  }
  std::string joined;
  for (const auto& t : tags) joined += (joined.empty() ? "" : ",") + t;
  log(joined);

  for (const std::string& tag : tags) {
    std::unique_ptr<AdBase> made = maker_ ? maker_(tag, manifest) : makeAdapter(tag, manifest);
    if (!made) continue;
    AdBase* adapter = made.get();
    // Ownership moves to built_ first; the raw pointer stays valid because the vector moves only
    // the unique_ptr, not the adapter.
    built_.push_back(std::move(made));
    adapter->init();
    // The listener holds raw pointers to the manager and the adapter, which built_ keeps alive
    // until clearRun.
    adapter->addEventListener(AdPlatformEvent::AD_PLATFORM_DISPOSE, "manager",
                              [this, adapter](rt::Event&) { disposeInterstitialAdPlatform(adapter); });
    const bool banner = adapter->supportedBanner();
    if (banner) adBannerList_.push_back(adapter);
    const bool interstitial = adapter->supportedInterstitial();
    if (interstitial) adInterstitialList_.push_back(adapter);
    if (banner || adapter->supportedInterstitial()) adList_.push_back(adapter);
  }
  // Stable: equal rations keep the order of the record's fields.
  std::stable_sort(adBannerList_.begin(), adBannerList_.end(),
                   [](const AdBase* a, const AdBase* b) { return a->ad_banner_ration < b->ad_banner_ration; });
  std::stable_sort(adInterstitialList_.begin(), adInterstitialList_.end(), [](const AdBase* a, const AdBase* b) {
    return a->ad_interstitial_ration < b->ad_interstitial_ration;
  });
  // The list is sorted by now, so the rotation starts at the lowest ration.
  if (!adInterstitialList_.empty() && curRation_ <= 0) curRation_ = adInterstitialList_.front()->ad_interstitial_ration;
  log("initAdPlatforms", "adBannerList", listText(adBannerList_));
  log("initAdPlatforms", "adInterstitialList", listText(adInterstitialList_));
}

void AdMediationManager::setBannerAligh(int anchor) {
  for (AdBase* a : adBannerList_) a->setBannerAlign(anchor);
}

// The frequency is tested first, which keeps the remainder from dividing by zero. A count of 0
// passes for any positive frequency.
bool AdMediationManager::onEvery(int count, int frequency) { return frequency > 0 && count % frequency == 0; }

// With weights 20, 30 and 50, r = 19 picks the first network, 20 to 49 the second and 50 to 99 the
// third. A weight of 0 is never picked for r from 0 up, since it does not raise the sum.
AdBase* AdMediationManager::bannerFor(const std::vector<AdBase*>& list, std::int64_t r) {
  std::int64_t sum = 0;
  for (AdBase* a : list) {
    sum += a->ad_banner_ration;
    if (sum > r) return a;
  }
  return nullptr;
}

void AdMediationManager::drawBanner(bool small, bool absolute, double x, double y) {
  std::int64_t total = 0;
  for (const AdBase* a : adBannerList_) total += a->ad_banner_ration;
  platform::Random* random = random_ ? random_ : lib::services().random;
  // Without a random source the fraction is 0, so the first network with a positive weight is
  // taken.
  const double fraction = random ? random->next() : 0;
  // Exact: the total of any list of int weights stays far below 2^53.
  const auto r = static_cast<std::int64_t>(std::floor(fraction * static_cast<double>(total)));
  AdBase* chosen = bannerFor(adBannerList_, r);
  if (!chosen) return;
  // Only a change of network hides the old banner; the same network is simply asked to show again.
  if (curBanner_ && curBanner_ != chosen) curBanner_->hideBanner();
  if (absolute) small ? chosen->showBannerAbsolute320_50(x, y) : chosen->showBannerAbsolute(x, y);
  else small ? chosen->showBanner320_50() : chosen->showBanner();
  curBanner_ = chosen;
  log(absolute ? "showBannerAbsolute" : "showBanner", r, chosen->ad_banner_ration, total);
}

void AdMediationManager::showBannerAd(bool small) {
  const lib::AdManifest* m = lib::LibConsts::manifest.get();
  // The configuration overrides the caller's choice of form, and the small flag wins when both are
  // set.
  if (m && bannerFormFromConfiguration()) {
    if (m->is_scale_y_small_banner) small = true;
    else if (m->is_scale_y_large_banner) small = false;
  }
  if (!enable_ || !canShowBanner() || bannerHiddenForVideo()) return;
  drawBanner(small, false, 0, 0);
}

void AdMediationManager::showBannerAbsolute(double x, double y, bool small) {
  if (!enable_ || bannerHiddenForVideo()) return;
  drawBanner(small, true, x, y);
}

void AdMediationManager::hiddenBannerAd() {
  if (enable_ && curBanner_) curBanner_->hideBanner();
}

AdBase* AdMediationManager::getInterstitialRationAt(std::int64_t ration) const {
  for (AdBase* a : adInterstitialList_)
    if (a->ad_interstitial_ration == ration) return a;
  return nullptr;
}

// The availability test runs code of the adapter that may remove it from the list, so callers must
// not hold an iterator over adInterstitialList_ across this call.
AdBase* AdMediationManager::chooseInterstitialAvariableAd(std::int64_t ration) {
  AdBase* a = getInterstitialRationAt(ration);
  return a && a->isInterstitialAvariable() ? a : nullptr;
}

void AdMediationManager::showInterstitialAd() {
  if (logsRequests()) log("showInterstitialAd");
  if (!enable_) return;
  ++numInterstitials_;
  AdBase* candidate = nullptr;
  // The first request goes to the network in turn without an availability test, leaving the
  // adapter to load an ad if none is ready. Later requests test first.
  if (numInterstitials_ == 1) {
    candidate = getInterstitialRationAt(curRation_);
  } else {
    // The list may shrink while its networks are tested.
    for (std::size_t i = 0; !candidate && i < adInterstitialList_.size(); ++i)
      candidate = chooseInterstitialAvariableAd(curRation_);
  }
  if (!candidate) {
    // Over a copy: a network found capped leaves the list during its test.
    const std::vector<AdBase*> order = adInterstitialList_;
    // When the network in turn has nothing to offer, the others are tried from the lowest ration
    // up; curRation_ is not changed by this.
    for (AdBase* a : order) {
      if ((candidate = chooseInterstitialAvariableAd(a->ad_interstitial_ration))) break;
    }
  }
  if (!candidate) {
    log("所有全屏广告名额已经用完!");
    return;
  }
  if (logsRequests()) log("showInterstitialAd 发现有广告");
  candidate->showInterstitial();
}

// Moves the turn to the next ration in use. With rations 1, 2 and 5, a turn at 2 steps to 3, then
// 4, then stops at 5; from 5 the step to 6 passes the last and wraps to 1. The walk is bounded by
// the number of networks.
void AdMediationManager::increaseRation() {
  ++curRation_;
  if (adInterstitialList_.empty()) return;
  if (curRation_ > adInterstitialList_.back()->ad_interstitial_ration) {
    curRation_ = adInterstitialList_.front()->ad_interstitial_ration;
    return;
  }
  const std::size_t n = adInterstitialList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (getInterstitialRationAt(curRation_)) return;
    ++curRation_;
  }
}

void AdMediationManager::cacheNextInterstitialAd() {
  if (!enable_) return;
  // Adapters call this right after increaseRation, so the network loaded is the one next in turn.
  if (AdBase* a = chooseInterstitialAvariableAd(curRation_)) {
    log("cacheNextInterstitialAd");
    a->cacheInterstitial();
  }
}

bool AdMediationManager::onlyThisOneLeft(const AdBase* adapter) const {
  return inited_ && adInterstitialList_.size() == 1 && adInterstitialList_.front() == adapter;
}

bool AdMediationManager::inList(const std::vector<AdBase*>& list, const AdBase* adapter) const {
  return std::find(list.begin(), list.end(), adapter) != list.end();
}

// Takes a network out of the rotation, returning false if it has already left. The object stays in
// built_, so pointers to it remain valid, even in the middle of its own event. One that also
// serves banners is not disposed, because the banner list still uses it.
bool AdMediationManager::disposeInterstitialAdPlatform(AdBase* adapter) {
  if (!adapter || !inList(adInterstitialList_, adapter)) return false;
  std::erase(adInterstitialList_, adapter);
  std::erase(adList_, adapter);
  log("Remove InterstitialAdPlatform", adapter->name());
  if (!inList(adBannerList_, adapter)) adapter->dispose();
  return true;
}

// Searches the interstitial list alone, so a network that has left the rotation is no longer
// found.
AdBase* AdMediationManager::getAdPlatformByName(const std::string& tag) const {
  for (AdBase* a : adInterstitialList_)
    if (a->name() == tag) return a;
  return nullptr;
}

void AdMediationManager::showGameStartInterstitial() {
  lib::trace("showGameStartInterstitial");
  if (!enable_) return;
  for (AdBase* a : adInterstitialList_) {
    if (!a->ad_show_interstitial_at_game_start) continue;
    // The turn is set to this network so that the next increaseRation goes on from it. Counting
    // the request also makes later calls to showInterstitialAd test availability.
    curRation_ = a->ad_interstitial_ration;
    ++numInterstitials_;
    a->showInterstitial();
    return;
  }
}

bool AdMediationManager::showInterstitialAdByWinTimes(int wins) {
  // With a frequency of 3, wins 3 and 6 ask for an ad while 4 and 5 do not. manifest_ is null
  // until init.
  if (!enable_ || !manifest_ || !onEvery(wins, manifest_->interstitial_frequency)) return false;
  showInterstitialAd();
  return true;
}

bool AdMediationManager::showInterstitialByAdTypeAndFailTimes(int times, const lib::Text& tag) {
  if (!enable_ || !manifest_ || !onEvery(times, manifest_->interstitial_frequency_gameFail)) return false;
  showInterstitialByAdType(tag ? *tag : manifest_->ad_interstitial_gameFail.value_or(""));
  return true;
}

void AdMediationManager::showInterstitialByAdType(const std::string& tag) {
  if (!enable_) return;
  for (AdBase* a : adInterstitialList_) {
    // This request bypasses the rotation: curRation_ is neither read nor moved.
    if (a->name() != tag || !a->ad_enable_interstitial || a->ad_interstitial_times <= 0) continue;
    ++numInterstitials_;
    a->showInterstitial();
    return;
  }
  log("showInterstitialByAdType", "指定的", tag, "无法显示插屏广告");
}

void AdMediationManager::cacheAllInterstitial() {
  if (!enable_) return;
  // A copy, since a network may drop out of the list while it is asked, which would invalidate the
  // loop's iterators.
  const std::vector<AdBase*> order = adInterstitialList_;
  for (AdBase* a : order) a->cacheInterstitial();
}

void AdMediationManager::updateManifest() {
  // Reading the flag again replaces whatever setEnable had set.
  if (manifest_) enable_ = manifest_->ad_enable_all;
  for (AdBase* a : std::vector<AdBase*>(adList_)) a->updateManifest();
}

void AdMediationManager::showMoreApps() {
  if (enable_) lib::ShareUtil::MOREGAMES();
}

}  // namespace ads
