#pragma once
// Store pages: one app's page (gotoMarket) and the page of the maker's other apps (MOREGAMES).
#include "lib/Conversions.h"

namespace lib {

class ShareUtil {
public:
  ShareUtil() = delete;
  // The store page of the app with that store identifier, by platform, language and target store.
  static void gotoMarket(const Text& id = std::nullopt);
  // The more-games page chosen by the configuration and the target store.
  static void MOREGAMES();
};

}  // namespace lib
