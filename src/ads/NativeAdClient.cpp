/*
 * Keeps one native bridge context open and turns its status events into onAdHandler calls. The
 * constructor opens the context and starts listening; call and ask go through it, and answer null
 * and false once it is gone. dispose cuts off the listener before it releases the context, and the
 * destructor runs the same steps. The key pairs set here are shared out between the ad kinds, and
 * sizeOfLevel reads back the size a banner event carries.
 */
#include "ads/NativeAdClient.h"

#include <charconv>

#include "lib/Log.h"
#include "lib/Mobile.h"
#include "lib/services.h"
#include "platform/log.h"

namespace ads {

NativeAdClient::NativeAdClient(const std::string& bridgeId, std::string tag) : tag_(std::move(tag)) {
  if (platform::Bridges* bridges = lib::services().bridges) extensionContext = bridges->create(bridgeId);
  if (!extensionContext) return;
  // The context may outlive this client until it is disposed.
  std::weak_ptr<bool> alive = alive_;
  extensionContext->onStatus([this, alive](const platform::StatusEvent& e) {
    if (alive.lock()) onAdHandler(e);
  });
}

NativeAdClient::~NativeAdClient() { NativeAdClient::dispose(); }

bool NativeAdClient::isAndroid() { return lib::Mobile::isAndroid(); }
bool NativeAdClient::isIOS() { return lib::Mobile::isIOS(); }

bool NativeAdClient::supportDevice() const { return (isIOS() || isAndroid()) && extensionContext != nullptr; }

// The named kind is overwritten first, then copied to the kinds still unset. A first
// setBannerKeys("a", "b") gives all three kinds that pair; a later setInterstitialKeys("c")
// changes the interstitial pair alone. A pair of null keys counts as set.
void NativeAdClient::fill(std::optional<AdKeys>& kind, const lib::Text& appID, const lib::Text& key) {
  kind = AdKeys{appID, key};
  for (auto* k : {&bannerKeys, &moreAppKeys, &interstitialKeys})
    if (!*k) *k = kind;
}

void NativeAdClient::setBannerKeys(const lib::Text& appID, const lib::Text& key) { fill(bannerKeys, appID, key); }
void NativeAdClient::setInterstitialKeys(const lib::Text& appID, const lib::Text& key) {
  fill(interstitialKeys, appID, key);
}
void NativeAdClient::setMoreAppKeys(const lib::Text& appID, const lib::Text& key) { fill(moreAppKeys, appID, key); }

void NativeAdClient::dispose() {
  *alive_ = false;
  // The listener tests only whether its weak_ptr still locks, so dropping the old flag is what
  // silences it. The new flag keeps a second dispose valid.
  alive_ = std::make_shared<bool>(true);
  if (extensionContext) extensionContext->dispose();
  extensionContext.reset();
}

lib::json NativeAdClient::call(const std::string& function, const std::vector<lib::json>& args) {
  return extensionContext ? extensionContext->call(function, args) : lib::json(nullptr);
}

bool NativeAdClient::ask(const std::string& function) {
  lib::json answer = call(function);
  return answer.is_boolean() && answer.get<bool>();
}

std::string NativeAdClient::firstKey(const std::optional<AdKeys>& keys) {
  return keys && keys->first ? *keys->first : "";
}
std::string NativeAdClient::secondKey(const std::optional<AdKeys>& keys) {
  return keys && keys->second ? *keys->second : "";
}

void NativeAdClient::writeLine(std::initializer_list<std::string> texts) const {
  std::string line = tag_ + "\t";
  for (const auto& t : texts) line += t + "\t";
  platform::logLine(line);
}

void NativeAdClient::nativeLog(const std::string& level) const {
  if (enableTrace) platform::logLine(tag_ + " native: " + level);
}

// "320_50" splits at index 3 into 320 and 50. "320_50_1" gives 0 x 0, because parsing of the
// second part stops at its underscore; an overflowing number does too. A leading minus is
// accepted.
std::pair<int, int> sizeOfLevel(const std::string& level) {
  auto whole = [](std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
  };
  const std::size_t at = level.find('_');
  int w = 0, h = 0;
  if (at == std::string::npos || !whole(std::string_view(level).substr(0, at), w) ||
      !whole(std::string_view(level).substr(at + 1), h))
    return {0, 0};
  return {w, h};
}

}  // namespace ads
