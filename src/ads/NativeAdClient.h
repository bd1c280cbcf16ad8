#pragma once
// What the native ad clients share: one bridge context opened under a fixed id and listened
// to until dispose, the key pairs and their fill rule, the testing argument, the device test,
// and the console line of a client. Every call into the bridge is skipped while the device
// is not supported.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/Conversions.h"
#include "lib/Log.h"
#include "platform/bridges.h"
#include "runtime/events.h"

namespace ads {

// One key pair: first key, second key (either may be null).
struct AdKeys {
  lib::Text first;
  lib::Text second;
};

class NativeAdClient : public rt::EventDispatcher {
public:
  ~NativeAdClient() override;
  NativeAdClient(const NativeAdClient&) = delete;
  NativeAdClient& operator=(const NativeAdClient&) = delete;

  static bool isAndroid();
  static bool isIOS();
  // The manufacturer names iOS or Android and a native part answers to the bridge id.
  virtual bool supportDevice() const;
  bool hasContext() const { return extensionContext != nullptr; }

  void setTesting(const lib::Text& testing = std::nullopt) { isTesting = testing.value_or(""); }
  // Stores the pair for its kind; every kind still without keys gets the same pair.
  void setBannerKeys(const lib::Text& appID, const lib::Text& key = std::nullopt);
  void setInterstitialKeys(const lib::Text& appID, const lib::Text& key = std::nullopt);
  void setMoreAppKeys(const lib::Text& appID, const lib::Text& key = std::nullopt);
  const std::optional<AdKeys>& banner_keys() const { return bannerKeys; }
  const std::optional<AdKeys>& interstitial_keys() const { return interstitialKeys; }
  const std::optional<AdKeys>& more_app_keys() const { return moreAppKeys; }

  // Stops listening and releases the context.
  virtual void dispose();
  virtual void onAdHandler(const platform::StatusEvent& e) = 0;

  bool enableTrace = true;

protected:
  NativeAdClient(const std::string& bridgeId, std::string tag);

  // The native call, or null without one.
  lib::json call(const std::string& function, const std::vector<lib::json>& args = {});
  // A readiness call's Boolean answer; anything but true is false.
  bool ask(const std::string& function);
  static std::string firstKey(const std::optional<AdKeys>& keys);
  static std::string secondKey(const std::optional<AdKeys>& keys);
  // TAG, a tab, then each value followed by a tab, while enableTrace is on.
  template <class... Ts>
  void log(const Ts&... values) const {
    if (enableTrace) writeLine({lib::textOf(values)...});
  }
  void writeLine(std::initializer_list<std::string> texts) const;
  // The native side's own log line, while enableTrace is on.
  void nativeLog(const std::string& level) const;

  std::string isTesting;
  std::optional<AdKeys> bannerKeys, moreAppKeys, interstitialKeys;
  std::shared_ptr<platform::BridgeContext> extensionContext;

private:
  void fill(std::optional<AdKeys>& kind, const lib::Text& appID, const lib::Text& key);
  std::string tag_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The banner size in a "W_H" level; anything that does not read as two whole numbers
// gives 0 x 0.
std::pair<int, int> sizeOfLevel(const std::string& level);

}  // namespace ads
