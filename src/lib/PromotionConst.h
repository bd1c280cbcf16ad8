#pragma once
// Measures of the promotion bar.
namespace lib {

struct PromotionConst {
  static constexpr double APP_ITEM_WIDTH = 64;
  static constexpr double APP_ITEM_HEIGHT = 64;
  static constexpr double APP_ITEM_GAP_X = 6;
  // Bounds on what the promotion server may send.
  static constexpr int MAX_APPS = 20;
  static constexpr std::size_t MAX_ID_LENGTH = 128;
  static constexpr std::size_t MAX_NAME_LENGTH = 64;
  static constexpr std::size_t MAX_LIST_BYTES = 64 * 1024;
  static constexpr std::size_t MAX_LOGO_BYTES = 256 * 1024;
};

}  // namespace lib
