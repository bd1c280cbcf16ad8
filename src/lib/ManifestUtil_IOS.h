#pragma once
// The configuration loader. At start it applies the copy stored by the previous run (or the
// defaults) so the app can run at once, then downloads the configuration once, applies and
// stores it, and starts the ad managers with the result. It also owns the two promotion
// dialogs and the banner timer.
//
// A text is only ever applied or stored when it is a JSON object; anything else (a failed
// request, a non-2xx status, a body that is not an object) leaves the record and the stored
// copy as they were and says why in the log. Within an object, a declared key holding a
// value of the wrong kind (an array, an object, a manifest_url that is not an http or https
// address) is ignored with a log line naming it, and every other key applies.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "lib/ManifestLoader.h"
#include "platform/http.h"
#include "runtime/timers.h"

namespace lib {

class AdManifest;

class ManifestUtil_IOS : public ManifestLoader {
public:
  static constexpr const char* STORE_KEY = "game_ad_manifest";
  static constexpr int BANNER_INTERVAL_MS = 60000;
  static constexpr int FORCE_AGAIN_MS = 500;
  // AdPosition.BOTTOM_CENTER: banners sit at the bottom centre.
  static constexpr int BANNER_ANCHOR = 8;
  // The bounds of the configuration request.
  static inline platform::HttpOptions requestOptions{64 * 1024, 30000};

  // Language code to promotion target, from promotion_app_by_country; never cleared.
  static inline std::map<std::string, std::string> vector_promotion_app_by_country;
  static inline bool isAlreadyShowPromotion_gameing = false;

  ManifestUtil_IOS() = default;
  ~ManifestUtil_IOS() override;

  // Applies the stored copy or the defaults and sends the configuration request.
  void initialize(const std::string& ignored) override;
  // The start-up promotion dialog: once per run unless forced.
  void tryPromotion(bool force = false) override;
  // The in-game promotion dialog: only while is_show_promotion_on_gameing, once per run
  // unless forced.
  void tryPromotion_gameing(bool force = false) override;

  // The address the configuration was requested from ("" before initialize).
  const std::string& requestUrl() const { return requestUrl_; }
  bool adManagersStarted() const { return adsStarted_; }
  bool bannerTimerRunning() const;

  // Why a configuration text must not be applied; empty when it may (parsed into `object`).
  static std::string whyUnusable(const std::string& text, json& object);
  // Drops the declared keys of the wrong kind from a usable object, logging each by name.
  static void dropWrongKinds(json& object, const char* source);
  // An http or https address with a host.
  static bool isHttpAddress(const Text& url);
  // The run's shared state back to its start (the flags of both dialogs, the language map).
  static void reset();

private:
  bool applyText(const std::string& text, const char* source);
  void applyDefaults();
  void updatePromotionByCountry();
  std::string formRequestUrl() const;
  void sendRequest();
  void onResponse(const platform::HttpResult& result);
  void onFailure(const std::string& line);
  void startAdManagers();
  void startBannerTimer();
  void showPromotionDialog(bool inGame);

  static inline bool isAlreadyShowPromotion = false;

  std::shared_ptr<AdManifest> record_;
  std::string requestUrl_;
  bool adsStarted_ = false;
  rt::TimerQueue* bannerTimers_ = nullptr;
  rt::TimerQueue::Id bannerTimer_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lib
