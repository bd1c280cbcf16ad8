#pragma once
// Store pages (gotoMarket, MOREGAMES), rating, the walkthrough page and sharing.
#include "lib/Conversions.h"

namespace lib {

class ShareUtil {
public:
  ShareUtil() = delete;
  // The event on the shared dispatcher that share_1 listens for.
  static constexpr const char* YES_SHARE = "yesShare";

  // The store page of the app with that store identifier, by platform, language and target store.
  static void gotoMarket(const Text& id = std::nullopt);
  // The more-games page chosen by the configuration and the target store.
  static void MOREGAMES();

  // Registers share_1 for YES_SHARE on the shared dispatcher.
  static void init();
  // This game's review page, or the more-games page while is_enable_illegal_rate is off.
  static void rate();
  // The walkthrough page, or first the request for a rating (is_enable_illegal_rate).
  static void walkthrough();
  // Opens the walkthrough page and marks the player as having rated.
  static void showWalkthrough();
  // Asks whether to open the walkthrough page now.
  static void walkthrough_ignore_rate();
  // Opens the walkthrough page, leaving isRated as it is.
  static void showWalkthrough_ignore_rate();
  // Hands the share text to the share service.
  static void share_1();
};

}  // namespace lib
