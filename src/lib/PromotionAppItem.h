#pragma once
// One app of the promotion bar: its logo (the tap target, opening the app's store page) and
// its caption. The logo is fetched when the item is made; the item shows nothing before.
#include <memory>
#include <string>

#include "lib/Conversions.h"
#include "runtime/display.h"

namespace lib {

class PromotionAppItem : public rt::Container {
public:
  static constexpr const char* LOGO_LOADED = "logoLoaded";

  PromotionAppItem();
  ~PromotionAppItem() override;

  // Takes the values of a checked list entry and requests the logo.
  void init(const json& entry);
  // Puts the logo and the caption in place; nothing before the logo has arrived.
  void show();

  int index = 1;
  std::string id;
  std::string appName;
  std::string logoUrl;
  bool loaded = false;

  // The logo as received (a PNG of at most PromotionConst::MAX_LOGO_BYTES).
  const std::string& logoBytes() const { return logoBytes_; }
  rt::Container* logoHolder() const { return logo_.get(); }
  rt::TextField* caption() const { return caption_.get(); }

  // Why an entry of the promotion list cannot be used; empty when it can.
  static std::string whyNotUsable(const json& entry);
  // The logo address of a store identifier, for this platform and device.
  static std::string logoAddress(const std::string& id);

private:
  void onLogo(const std::string& bytes);

  std::shared_ptr<rt::Container> logo_;
  std::shared_ptr<rt::TextField> caption_;
  std::string logoBytes_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lib
