/*
 * Builds a bar of promoted apps from a list fetched over HTTP. Initialize makes the container and
 * requests the list; onList checks it and makes an item for each usable entry, and an item joins
 * the container once its logo arrives. Showing and hiding attach the container to the root or
 * detach it. A top-centre request made before the list is in waits in pendingTopY_ until the end
 * of onList, while a bottom-centre request that early is dropped.
 */
#include "lib/PromotionUtil_IOS.h"

#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/Log.h"
#include "lib/PromotionConst.h"
#include "lib/Root.h"
#include "lib/services.h"
#include "platform/json_text.h"

namespace lib {
namespace {

// 64 + 6 = 70 from one item's left edge to the next.
constexpr double kPitch = PromotionConst::APP_ITEM_WIDTH + PromotionConst::APP_ITEM_GAP_X;
constexpr double kBackgroundHeight = PromotionConst::APP_ITEM_HEIGHT + 26;
constexpr const char* kListener = "PromotionUtil_IOS";

}  // namespace

PromotionUtil_IOS::PromotionUtil_IOS() = default;

PromotionUtil_IOS::~PromotionUtil_IOS() {
  *alive_ = false;
  // Items are shared and may outlive this object, so the listeners that capture this must go.
  for (auto& item : appItemList) item->removeEventListener(PromotionAppItem::LOGO_LOADED, kListener);
  if (container_ && container_->parent()) container_->parent()->removeChild(container_.get());
}

std::string PromotionUtil_IOS::listAddress() {
  const bool ios = LibConsts::isIOS;
  const std::string& id = ios ? GameURLs::APPLE_APP_ID : GameURLs::PLAY_APP_ID;
  if (id.empty()) return {};
  return LibConsts::configServerBase() + "public/project/" + (ios ? "ios" : "android") + "/promotion/" +
         GameURLs::escapeId(id) + ".json";
}

void PromotionUtil_IOS::initialize() {
  appObjList.clear();
  appItemList.clear();
  container_ = std::make_shared<rt::Container>();
  container_->setName("promotion_bar");
  const std::string url = listAddress();
  if (url.empty()) {
    Log::error("updatePromoManifest: no store identifier, no list requested");
    return;
  }
  if (!services().http) {
    Log::error("updatePromoManifest: no network service");
    return;
  }
  platform::HttpOptions options;
  options.maxBytes = PromotionConst::MAX_LIST_BYTES;
  // A reply that comes after destruction finds the weak pointer expired and does not touch this.
  std::weak_ptr<bool> alive = alive_;
  services().http->get(url, options, [this, alive](const platform::HttpResult& r) {
    if (!alive.lock()) return;
    if (!r.ok) {
      trace("updatePromoManifest ioErrorHandler:", r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error);
      return;
    }
    onList(r.body);
  });
}

void PromotionUtil_IOS::onList(const std::string& text) {
  Log::traced("updatePromoManifest when load from server", "(" + std::to_string(text.size()) + " bytes)");
  // Nesting depth is checked on the raw text, before the parser gets it.
  if (std::string why = platform::whyTooDeep(text); !why.empty()) {
    Log::error("updatePromoManifest error", why);
    return;
  }
  try {
    list_ = json::parse(text);
  } catch (const json::exception& e) {
    Log::error("updatePromoManifest error", e.what());
    return;
  }
  if (!list_.is_object() || !list_.contains("apps") || !list_["apps"].is_array()) {
    Log::error("updatePromoManifest error", "the list has no \"apps\" array");
    return;
  }
  const json& apps = list_["apps"];
  Log::traced("updatePromoManifest when load from server", "apps:", apps.size());
  // An empty array counts as loaded too; the panel is then 0 wide.
  loadJsonComplete = true;
  for (const json& entry : apps) {
    // The limit counts accepted entries; skipped ones take no place.
    if (static_cast<int>(appObjList.size()) == PromotionConst::MAX_APPS) {
      Log::error("updatePromoManifest error", "more than", PromotionConst::MAX_APPS, "apps: the rest is left out");
      break;
    }
    if (std::string why = PromotionAppItem::whyNotUsable(entry); !why.empty()) {
      Log::error("updatePromoManifest error", "entry", appObjList.size() + 1, "skipped:", why);
      continue;
    }
    appObjList.push_back(entry);
    auto item = std::make_shared<PromotionAppItem>();
    PromotionAppItem* raw = item.get();
    // The listener goes in before init, so a logo delivered during init is not missed. It captures
    // a raw pointer because a shared one would make the item own itself and never be freed.
    item->addEventListener(PromotionAppItem::LOGO_LOADED, kListener, [this, raw](rt::Event&) { onLogoLoaded(*raw); });
    appItemList.push_back(item);
    item->init(entry);
  }
  if (pendingTopY_) show_topCenter(*pendingTopY_);
}

void PromotionUtil_IOS::onLogoLoaded(PromotionAppItem& item) {
  // The place follows the entry's index, not the order of arrival: index 1 sits at 0, index 3 at
  // 140.
  item.setX((item.index - 1) * kPitch);
  item.setY(0);
  item.show();
  container_->addChild(item.shared_from_this());
}

void PromotionUtil_IOS::makeBackground() {
  // Accepted entries count whether or not their logos arrive: three give a width of 210.
  const double w = static_cast<double>(appObjList.size()) * kPitch;
  background_ = std::make_shared<rt::Picture>();
  background_->setName("promotion_background");
  // A plain translucent panel: the runtime draws no rounded corners.
  background_->setFill(0x000000);
  background_->setAlpha(0.25);
  background_->setSize(w, kBackgroundHeight);
  background_->setY(-5);
  // Inserted at 0 because logos may have joined the container before the panel is made.
  container_->addChildAt(background_, 0);
  container_->setX((LibConsts::WIDTH_FLA - w) / 2);
}

void PromotionUtil_IOS::show_topCenter(double y) {
  if (!loadJsonComplete) {
    pendingTopY_ = y;
    return;
  }
  pendingTopY_.reset();
  if (!container_) return;
  if (!background_) makeBackground();
  container_->setY(y == DEFAULT_Y ? TOP_Y : y);
  if (LibConsts::root) LibConsts::root->addChild(container_);
  trace("PromotionUtil_IOS show_topCenter", container_->x(), container_->y(), background_->width(),
        background_->height());
}

void PromotionUtil_IOS::show_bottomCenter() {
  if (!loadJsonComplete || !container_) return;
  if (!background_) {
    makeBackground();
    container_->setY(LibConsts::HEIGHT_FLA - kBackgroundHeight);
  }
  if (LibConsts::root) LibConsts::root->addChild(container_);
}

void PromotionUtil_IOS::hide() {
  trace("hide");
  // Cancels a waiting request too, or the bar would appear after hide once the list arrives.
  pendingTopY_.reset();
  // Only the parent lets go of the container; container_ keeps it, so a later show can attach it
  // again.
  if (container_ && container_->parent()) container_->parent()->removeChild(container_.get());
}

}  // namespace lib
