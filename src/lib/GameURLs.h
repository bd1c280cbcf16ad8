#pragma once
// This game's store identifiers and the store link forms. Identifiers are escaped into the
// links; a link around an empty identifier is "" (there is nothing to open).
#include <string>

namespace lib {

class GameURLs {
public:
  GameURLs() = delete;
  // Unset: the game is not built for the App Store.
  static inline std::string APPLE_APP_ID;
  // Set by the game document before Root starts (settings::kPlayAppId).
  static inline std::string PLAY_APP_ID;

  static std::string getIosAppStoreProductUrl();
  static std::string getIosAppStoreReviewUrl();  // by LibConsts::isIOS7
  static std::string getGooglePlayProductUrl();
  static std::string getGooglePlayReviewUrl();
  static std::string getAmazonAppStoreProductUrl();
  static std::string getAmazonAppStoreReviewUrl();
  static std::string getSamsungAppStoreReviewUrl();

  // The page of any app by its store identifier.
  static std::string appStorePage(const std::string& id);
  static std::string googlePlayPage(const std::string& id);
  static std::string googlePlayPlainPage(const std::string& id);  // the http form
  static std::string amazonPage(const std::string& id);
  static std::string samsungPage(const std::string& id);

  // Percent-escapes every byte but letters, digits and "-._~".
  static std::string escapeId(const std::string& id);
};

}  // namespace lib
