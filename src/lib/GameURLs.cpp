/*
 * Assembles store links from a fixed head, an escaped app identifier and sometimes a query tail.
 * The page functions take any identifier; the product and review functions use this game's own,
 * through those pages or the shared helper. The identifiers are read at call time, so they must be
 * set before a link is asked for.
 */
#include "lib/GameURLs.h"

#include "lib/LibConsts.h"
#include "lib/build_settings.h"
#include "platform/escape.h"

namespace lib {
namespace {

// Only the identifier is escaped; head and tail go in as written, since their "?" and "&" must
// stay separators. Example: the identifier "a b" with the tail "?mt=8" ends the link in
// "a%20b?mt=8".
std::string around(const std::string& head, const std::string& id, const std::string& tail = "") {
  return id.empty() ? std::string() : head + GameURLs::escapeId(id) + tail;
}

std::string host(const char* scheme, const char* name) { return std::string(scheme) + "://" + name; }

}  // namespace

std::string GameURLs::escapeId(const std::string& id) { return platform::percentEncode(id, "-._~"); }

std::string GameURLs::appStorePage(const std::string& id) {
  return around(host("https", settings::kAppStoreHost) + "/app/id", id, "?ls=1&mt=8");
}
std::string GameURLs::googlePlayPage(const std::string& id) {
  return around(host("https", settings::kGooglePlayHost) + "/store/apps/details?id=", id);
}
std::string GameURLs::googlePlayPlainPage(const std::string& id) {
  return around(host("http", settings::kGooglePlayHost) + "/store/apps/details?id=", id);
}
std::string GameURLs::amazonPage(const std::string& id) {
  return around(host("http", settings::kAmazonHost) + "/gp/mas/dl/android?p=", id);
}
std::string GameURLs::samsungPage(const std::string& id) { return around("samsungapps://ProductDetail/", id); }

std::string GameURLs::getIosAppStoreProductUrl() {
  return around(host("http", settings::kAppStoreHost) + "/app/id", APPLE_APP_ID, "?mt=8");
}
std::string GameURLs::getIosAppStoreReviewUrl() {
  if (LibConsts::isIOS7)
    return around(host("itms-apps", settings::kAppStoreHost) + "/app/id", APPLE_APP_ID,
                  std::string("?at=") + settings::kAffiliateToken);
  return around(host("itms-apps", settings::kAppStoreHost) +
                    "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?onlyLatestVersion=false&type=Purple+Software&id=",
                APPLE_APP_ID);
}
std::string GameURLs::getGooglePlayProductUrl() { return googlePlayPage(PLAY_APP_ID); }
std::string GameURLs::getGooglePlayReviewUrl() {
  std::string product = getGooglePlayProductUrl();
  // The empty test keeps "&reviewId=0" from becoming a link on its own. It is joined with "&"
  // because the product link already carries its "?id=" query.
  return product.empty() ? product : product + "&reviewId=0";
}
std::string GameURLs::getAmazonAppStoreProductUrl() { return amazonPage(PLAY_APP_ID); }
std::string GameURLs::getAmazonAppStoreReviewUrl() { return amazonPage(PLAY_APP_ID); }
std::string GameURLs::getSamsungAppStoreReviewUrl() { return samsungPage(PLAY_APP_ID); }

}  // namespace lib
