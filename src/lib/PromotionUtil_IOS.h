#pragma once
// The cross-promotion bar: a row of the maker's other apps, logo and caption each, fetched
// once from the configuration server. A tap on a logo opens that app's store page.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/Conversions.h"
#include "lib/PromotionAppItem.h"

namespace lib {

class PromotionUtil_IOS {
public:
  static constexpr double DEFAULT_Y = -999;
  static constexpr double TOP_Y = 10;

  PromotionUtil_IOS();
  ~PromotionUtil_IOS();

  // Requests the list and prepares the empty lists and the container.
  void initialize();
  // Centred at the top (y 10 for DEFAULT_Y). Asked before the list has arrived, the bar
  // shows when it arrives.
  void show_topCenter(double y = DEFAULT_Y);
  void show_bottomCenter();
  void hide();

  bool loadJsonComplete = false;
  std::vector<json> appObjList;
  std::vector<std::shared_ptr<PromotionAppItem>> appItemList;

  rt::Container* container() const { return container_.get(); }
  rt::Picture* background() const { return background_.get(); }
  // The list's address for this platform; empty while the store identifier is unset.
  static std::string listAddress();

private:
  void onList(const std::string& text);
  void onLogoLoaded(PromotionAppItem& item);
  void makeBackground();

  json list_;
  std::shared_ptr<rt::Container> container_;
  std::shared_ptr<rt::Picture> background_;
  std::optional<double> pendingTopY_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lib
