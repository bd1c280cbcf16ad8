/*
 * Checks one promotion entry, fetches its logo and shows it with a caption. An entry should pass
 * whyNotUsable before init, which starts the download; onLogo accepts the bytes and dispatches
 * LOGO_LOADED, and a listener can then call show. A failed request or a refused picture leaves
 * only a trace line: no event is sent and the item stays empty.
 */
#include "lib/PromotionAppItem.h"

#include "lib/DeviceUtil.h"
#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/LocationUtil.h"
#include "lib/Log.h"
#include "lib/PromotionConst.h"
#include "lib/ShareUtil.h"
#include "lib/services.h"

namespace lib {
namespace {

constexpr const char* kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr double kCaptionFontSize = 12;
constexpr std::uint32_t kLogoPlaceholder = 0x3A6EA5;

const char* captionKey() { return LocationUtil::isLocatedInChina() ? "name_cn" : "name_en"; }

std::string textMember(const json& entry, const char* key) {
  return entry.contains(key) ? toText(entry[key]).value_or("") : "";
}

}  // namespace

PromotionAppItem::PromotionAppItem() {
  setName("PromotionAppItem");
  logo_ = std::make_shared<rt::Container>();
  logo_->setName("promotion_logo");
}

PromotionAppItem::~PromotionAppItem() { *alive_ = false; }

std::string PromotionAppItem::whyNotUsable(const json& entry) {
  if (!entry.is_object()) return "an entry that is not an object";
  if (entry.contains("index")) {
    const json& i = entry["index"];
    // A fraction such as 2.5 fails because it differs from its integer form; 0 and 21 fail the
    // range.
    if (!i.is_number() || toInt(i) < 1 || toInt(i) > PromotionConst::MAX_APPS || toNumber(i) != toInt(i))
      return "\"index\" is not a whole number from 1 to " + std::to_string(PromotionConst::MAX_APPS);
  }
  struct TextRule {
    const char* key;
    std::size_t maxLength;
  };
  for (const TextRule& r : {TextRule{"id", PromotionConst::MAX_ID_LENGTH}, TextRule{"name_cn", PromotionConst::MAX_NAME_LENGTH},
                            TextRule{"name_en", PromotionConst::MAX_NAME_LENGTH}}) {
    if (!entry.contains(r.key)) continue;
    const json& v = entry[r.key];
    if (!v.is_string()) return std::string("\"") + r.key + "\" is not a text";
    // size counts UTF-8 bytes, not characters: a name of 22 Chinese characters at three bytes each
    // makes 66 and is over the limit of 64.
    if (v.get_ref<const std::string&>().size() > r.maxLength)
      return std::string("\"") + r.key + "\" is longer than " + std::to_string(r.maxLength);
  }
  return {};
}

std::string PromotionAppItem::logoAddress(const std::string& appId) {
  if (appId.empty()) return {};
  const bool big = LibConsts::isIOS && DeviceUtil::isIpad();
  return LibConsts::configServerBase() + "public/project/logo/" + GameURLs::escapeId(appId) +
         (big ? "/114.png" : "/72.png");
}

void PromotionAppItem::init(const json& entry) {
  if (entry.is_object()) {
    // Absent members keep their defaults, so an entry without an index stays at 1.
    if (entry.contains("index")) index = toInt(entry["index"]);
    if (entry.contains("id")) id = textMember(entry, "id");
    if (entry.contains(captionKey())) appName = textMember(entry, captionKey());
    logoUrl = logoAddress(id);
  }
  trace("PromotionAppItem logo", logoUrl);
  if (logoUrl.empty() || !services().http) return;
  platform::HttpOptions options;
  options.maxBytes = PromotionConst::MAX_LOGO_BYTES;
  // The reply may arrive after the item is gone. The weak pointer expires together with alive_, so
  // the callback returns before it touches this.
  std::weak_ptr<bool> alive = alive_;
  services().http->get(logoUrl, options, [this, alive](const platform::HttpResult& r) {
    if (!alive.lock()) return;
    if (!r.ok) {
      trace("load app logo", index, "failed:", r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error);
      return;
    }
    onLogo(r.body);
  });
}

void PromotionAppItem::onLogo(const std::string& bytes) {
  // Matches at position 0 only, so an error page sent with a success status is refused.
  if (bytes.rfind(kPngSignature, 0) != 0) {
    trace("load app logo", index, "failed: not a PNG picture");
    return;
  }
  trace("load app logo " + std::to_string(index) + " complete.");
  logoBytes_ = bytes;
  // Drawn as a tile of the logo's size: the display runtime draws art by name only.
  auto picture = std::make_shared<rt::Picture>();
  picture->setFill(kLogoPlaceholder);
  picture->setSize(PromotionConst::APP_ITEM_WIDTH, PromotionConst::APP_ITEM_HEIGHT);
  logo_->removeAllChildren();
  logo_->addChild(picture);
  // Set before the event, because show returns at once while this is false and a listener may call
  // it.
  loaded = true;
  dispatchEvent(LOGO_LOADED);
}

void PromotionAppItem::show() {
  if (!loaded) return;
  if (logo_->parent() != this) addChild(logo_);
  // A caption marks a finished first call, so later calls neither rebuild the text nor add the tap
  // listener again.
  if (caption_) return;
  caption_ = std::make_shared<rt::TextField>();
  caption_->setName("promotion_caption");
  caption_->setColor(0xFFFFFF);
  caption_->setAlign(rt::Align::Center);
  caption_->setFontSize(kCaptionFontSize);
  caption_->setText(appName);
  // Half the gap is added, so the caption is 67 wide (64 + 3) and ends before the next item, 70
  // further on.
  caption_->setSize(PromotionConst::APP_ITEM_WIDTH + PromotionConst::APP_ITEM_GAP_X / 2, 1.2 * kCaptionFontSize * 1.2);
  caption_->setX(0);
  caption_->setY(logo_->y() + PromotionConst::APP_ITEM_HEIGHT + 2);
  addChild(caption_);
  logo_->addEventListener(rt::EventType::CLICK, "PromotionAppItem", [this](rt::Event&) {
    trace("PromotionAppItem tap", index);
    ShareUtil::gotoMarket(id);
  });
}

}  // namespace lib
