#pragma once
// Network tags: they end every per-network key of the configuration, name the adapters and
// select a network in the managers' calls.
namespace ads {

struct AdPlatform {
  static constexpr const char* ADMOB = "admob";
  static constexpr const char* CHARTBOOST = "chartboost";
  static constexpr const char* INMOBI = "inmobi";
  static constexpr const char* BAIDU = "baidu";
  static constexpr const char* IAD = "iad";
  static constexpr const char* ADCOLONY = "adcolony";
  static constexpr const char* VUNGLE = "vungle";
  static constexpr const char* WAPS = "waps";
  static constexpr const char* REVMOB = "revmob";
  static constexpr const char* PLAYHAVEN = "playheaven";
  static constexpr const char* TAPJOY = "tapjoy";
  static constexpr const char* YOUMI = "youmi";
};

}  // namespace ads
