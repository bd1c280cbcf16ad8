#pragma once
// Build settings: the values that belong to the maker's accounts and servers.
// Every value here is a placeholder; a release build puts its own values in this one file.
namespace lib::settings {

// Store identifiers. The maker's identifiers all begin with the same dotted segment;
// that segment with its point is the prefix the more-games link tests for.
inline constexpr const char* kPlayAppId = "com.example.escape";
inline constexpr const char* kStoreIdPrefix = "com.";
// The maker's other game, the target of promotion and more games.
inline constexpr const char* kOtherGameId = "com.example.escape2";
// This game is not built for the App Store.
inline constexpr const char* kAppleAppId = "";

// Display titles.
inline constexpr const char* kAppNameEn = "Example Escape";
inline constexpr const char* kAppNameCn = "示例逃脱";
inline constexpr const char* kAppNameTw = "示例逃脫";

// Analytics key of Android builds (20 upper-case letters and digits).
inline constexpr const char* kFlurryApiKeyAndroid = "EXAMPLEKEY0000000000";

// Store web hosts and the App Store affiliate token.
inline constexpr const char* kAppStoreHost = "appstore.example.invalid";
inline constexpr const char* kGooglePlayHost = "play.example.invalid";
inline constexpr const char* kAmazonHost = "amazon.example.invalid";
inline constexpr const char* kAffiliateToken = "EXMPL0";
// The outside Android store that the China sequel link points to.
inline constexpr const char* kChinaStoreHost = "https://apps.example.invalid";

// Configuration server; services().configBase overrides it.
inline constexpr const char* kConfigServerBase = "https://config.example.invalid/";

// Ad network identifiers (the form of each network, no real account).
inline constexpr const char* kAdmobBannerUnit = "ca-app-pub-0000000000000000/0000000001";
inline constexpr const char* kAdmobInterstitialUnit = "ca-app-pub-0000000000000000/0000000002";
inline constexpr const char* kChartboostAppId = "000000000000000000000001";
inline constexpr const char* kChartboostSignature = "0000000000000000000000000000000000000001";
inline constexpr const char* kChartboostAmazonAppId = "000000000000000000000002";
inline constexpr const char* kChartboostAmazonSignature = "0000000000000000000000000000000000000002";
inline constexpr const char* kInmobiPropertyId = "00000000000000000000000000000001";
inline constexpr const char* kBaiduAdId = "00000001";
inline constexpr const char* kAdcolonyAmazonAppId = "app000000000000000001";
inline constexpr const char* kAdcolonyAmazonZoneId = "vz000000000000000001";
inline constexpr const char* kAdcolonyGoogleAppId = "app000000000000000002";
inline constexpr const char* kAdcolonyGoogleZoneId = "vz000000000000000002";
inline constexpr const char* kWechatAppId = "wx0000000000000001";

}  // namespace lib::settings
