#pragma once
// Simulated ad SDKs behind the bridges: each records its calls (SimContext), answers
// readiness, and sends its status events on a later poll; a load is answered after a real
// network's answer time on the game clock. Filling, it shows a placeholder banner at its
// anchor on the stage's screen layer, beside the stage (a banner at the top or bottom edge
// keeps its strip free of it), and a full-screen placeholder interstitial above everything,
// dialogs and banners included, whose close button `ad_close_btn` or the back key dismisses
// it; not filling, it reports every load as failed. Like a real network it refuses to show
// an interstitial while a full-screen ad of any network is up, and says so as a failed
// load. Scripted reactions (SimContext::on) replace the built-in behaviour of their function.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim_bridges.h"
#include "runtime/display.h"

namespace ads::sim {

// The native function names one simulated network answers to; empty: not offered.
struct AdFunctions {
  std::string initBanner, showBanner, showBannerAbsolute, hideBanner;
  std::string initInterstitial, cacheInterstitial, showInterstitial, isInterstitialReady;
  std::string setCacheAfterDismiss;
  std::string cacheMoreApp, showMoreApp, isMoreAppReady;
  // Without a banner set-up the shows carry width and height before their other arguments.
  bool sizeInShow = false;
};

// How long a network takes to answer a load, in game milliseconds.
constexpr int kAnswerMs = 1000;

// The status of a show refused while another full-screen ad is up, on its failed-load event:
// the SDK knows its own refusal by it, the level only words it for the log.
constexpr int kShowRefused = 1;

// The screen area (screen units, rt::Stage::screen) of a banner of w x h device-independent
// points at an anchor code (1 to 9) on the installed device's screen.
rt::Rect bannerArea(int w, int h, int anchor);
// The same at a screen point.
rt::Rect bannerAreaAt(int w, int h, double x, double y);

// A full-screen placeholder ad `ad_interstitial` with its close button `ad_close_btn`, over
// everything on the installed stage. The close button calls onClose; the back key is the ad's
// and calls it too when backCloses.
std::weak_ptr<rt::DisplayObject> fullScreenAd(const std::string& network, const std::string& kind,
                                              std::function<void()> onClose, bool backCloses = true);
// Whether a full-screen ad of any network is up.
bool fullScreenAdShowing();
// The names of the objects the placeholders put on the stage.
const std::vector<std::string>& placeholderNames();
// Takes a placeholder off the stage.
void removeView(std::weak_ptr<rt::DisplayObject>& view);

class SimAdNetwork : public platform::SimContext {
public:
  SimAdNetwork(std::string network, AdFunctions functions, bool fill);
  ~SimAdNetwork() override;

  void setFill(bool fill) { fill_ = fill; }
  // Polls that pass before a load's answer arrives, after its answer time (game ms; 0: none).
  void setDelay(int polls) { delay_ = polls; }
  void setAnswerTime(int ms) { answerMs_ = ms; }
  bool interstitialLoaded() const { return loaded_; }
  bool moreAppsShowing() const { return !moreApps_.expired(); }
  bool interstitialShowing() const { return !interstitial_.expired(); }
  bool bannerShowing() const;
  // The player closes the interstitial.
  void closeInterstitial();

protected:
  platform::json respond(const std::string& function, const std::vector<platform::json>& args) override;

private:
  void load();
  void loadMoreApps();
  // Sends a load's answer once the answer time has passed.
  void answer(platform::StatusEvent event);
  void showBannerAt(const rt::Rect& area);
  void showInterstitialView();
  void removeViews();

  std::string network_;
  AdFunctions fn_;
  bool fill_;
  int delay_ = 0;
  int answerMs_ = 0;
  bool loading_ = false;
  bool loaded_ = false;
  bool cacheAfterDismiss_ = false;
  bool moreLoading_ = false, moreLoaded_ = false;
  std::weak_ptr<rt::DisplayObject> moreApps_;
  int bannerW_ = 0, bannerH_ = 0;
  bool bannerReceived_ = false;
  std::weak_ptr<rt::DisplayObject> banner_;
  std::weak_ptr<rt::DisplayObject> interstitial_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The video-ad SDK: once configured for a zone it offers a video (or, not filling, reports
// none); a shown video plays as a full-screen placeholder whose close button ends it with
// success, after which the next video is offered. Status events carry the level "AdColony".
class SimAdColony : public platform::SimContext {
public:
  explicit SimAdColony(bool fill);
  ~SimAdColony() override;
  void setFill(bool fill) { fill_ = fill; }
  void setDelay(int polls) { delay_ = polls; }
  bool videoShowing() const { return !video_.expired(); }
  // The player closes the video.
  void closeVideo();

protected:
  platform::json respond(const std::string& function, const std::vector<platform::json>& args) override;

private:
  static constexpr const char* kLevel = "AdColony";
  void offer(int afterPolls);
  bool fill_;
  int delay_ = 0;
  std::string zone_;
  bool available_ = false;
  std::weak_ptr<rt::DisplayObject> video_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The network-information service: answers the installed device's Wi-Fi state.
class SimNetworkInfo : public platform::SimContext {
protected:
  platform::json respond(const std::string& function, const std::vector<platform::json>& args) override;
};

// The function names of the AdMob, InMobi and Chartboost SDKs and of the Baidu package.
AdFunctions admobFunctions();
AdFunctions inmobiFunctions();
AdFunctions chartboostFunctions();
AdFunctions baiduFunctions();

// Registers the simulated ad SDKs under their bridge ids; their networks answer loads after
// answerMs of game time (0: on the next poll).
void registerAdSims(platform::SimBridges& bridges, bool fill, int answerMs = kAnswerMs);

}  // namespace ads::sim
