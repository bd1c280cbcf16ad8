/*
 * Checks the configuration record on its own, with no loader and no download: its defaults text,
 * its field table, apply() and access by name. Several tests list the whole record as JSON before
 * and after a change and compare the two listings, so an unwanted change to another field fails
 * just like a missing one. A LibWorld is built before the records and holds for the test or, where
 * values are converted, for one case.
 */
#include <gtest/gtest.h>

#include <set>

#include "lib/AdManifest.h"
#include "lib/ReflectUtil.h"
#include "lib_world.h"

using lib::AdManifest;
using lib::json;
using lib::ManifestDefaults;
using libtest::LibWorld;

namespace {

// Compares both ways: the first loop finds keys that b lacks or holds with another value, the
// second those that only b has. {"x":1,"y":2} against {"x":1,"z":3} gives y and z. contains() has
// to come before b[k], because reading a missing key of a const json object is not allowed.
std::set<std::string> keysThatDiffer(const json& a, const json& b) {
  std::set<std::string> keys;
  for (const auto& [k, v] : a.items())
    if (!b.contains(k) || b[k] != v) keys.insert(k);
  for (const auto& [k, v] : b.items())
    if (!a.contains(k)) keys.insert(k);
  return keys;
}

json listing(const AdManifest& m) { return lib::ReflectUtil::getPropertyList(m); }

TEST(AdManifest, DefaultsTextHasExactlyTheHundredAndFiveKeys) {
  LibWorld world;
  for (ManifestDefaults which : {ManifestDefaults::Standard, ManifestDefaults::China}) {
    json text = json::parse(AdManifest::defaultsText(which));
    ASSERT_TRUE(text.is_object());
    EXPECT_EQ(text.size(), 105u);
    std::set<std::string> names;
    for (const auto& f : AdManifest::fields()) names.insert(f.name);
    // The names go into a set, so a name listed twice in the table would lower this count. With
    // 105 on both sides, the membership check below is enough to prove that the two key sets are
    // equal.
    EXPECT_EQ(names.size(), 105u);
    for (const auto& [k, v] : text.items()) EXPECT_TRUE(names.count(k)) << k;
  }
}

TEST(AdManifest, ChinaDefaultsDifferInExactlyTheFifteenFields) {
  LibWorld world;
  const std::set<std::string> expected = {
      "ad_enable_interstitial_admob",      "ad_enable_banner_admob",       "ad_show_interstitial_at_game_start_admob",
      "ad_cache_interstitial_admob",       "ad_interstitial_times_admob",  "ad_enable_interstitial_chartboost",
      "ad_cache_interstitial_chartboost",  "ad_enable_interstitial_baidu", "ad_enable_banner_baidu",
      "ad_show_interstitial_at_game_start_baidu", "ad_cache_interstitial_baidu", "ad_interstitial_times_baidu",
      "ad_banner_ration_baidu",            "ad_banner_ration_iad",         "sequel_app"};
  // Compares two constructed records. The block below reaches the same set through the defaults
  // text, so constructor and text have to agree on what differs.
  EXPECT_EQ(keysThatDiffer(listing(AdManifest()), listing(lib::AdManifest_china())), expected);

  // Applying the China defaults text to a fresh record changes those fields and no other.
  AdManifest live;
  json before = listing(live);
  live.apply(json::parse(AdManifest::defaultsText(ManifestDefaults::China)));
  EXPECT_EQ(keysThatDiffer(before, listing(live)), expected);
  EXPECT_FALSE(live.ad_enable_interstitial_admob);
  EXPECT_EQ(live.ad_banner_ration_baidu, 900);
  EXPECT_EQ(live.ad_banner_ration_iad, 100);
  EXPECT_EQ(live.sequel_app, "https://apps.example.invalid/apps/com.example.escape2");
}

TEST(AdManifest, DefaultsOfTheTable) {
  LibWorld world;
  AdManifest m;
  EXPECT_EQ(m.manifest_url, "https://config.example.invalid/public/project/");
  EXPECT_EQ(m.app_id, "com.example.escape");
  EXPECT_EQ(m.url_moregame, "https://play.example.invalid/store/apps/details?id=com.example.escape2");
  EXPECT_EQ(m.url_allgame, m.url_moregame);
  EXPECT_EQ(m.app_link, "https://play.example.invalid/store/apps/details?id=com.example.escape");
  EXPECT_EQ(m.promotion_app_by_country, "");
  EXPECT_EQ(m.ad_interstitial_gameFail, "chartboost");
  EXPECT_EQ(m.ad_id2_inmobi, m.ad_id1_inmobi);
  // These identifiers are checked by length only, which catches a cut or padded value without
  // spelling the text out.
  EXPECT_EQ(m.ad_id1_admob->size(), 38u);
  EXPECT_EQ(m.ad_id2_chartboost->size(), 40u);
  EXPECT_EQ(m.ad_id1_adcolony->size(), 21u);
  EXPECT_EQ(m.ad_id2_adcolony->size(), 20u);
  EXPECT_EQ(m.wechatAppId->size(), 18u);
  EXPECT_TRUE(m.ad_enable_all);
  EXPECT_EQ(m.interstitial_frequency, 5);
  EXPECT_EQ(m.ad_interstitial_times_chartboost, 999);
  EXPECT_TRUE(m.is_scale_y_large_banner);
  // The per-network keys that name the network tags, in declaration order.
  std::vector<std::string> tags;
  for (const auto& f : AdManifest::fields()) {
    std::string name = f.name;
    // rfind with position 0 matches only at the start of the name. The prefix is 23 characters
    // long, so "ad_enable_interstitial_admob" leaves "admob".
    if (name.rfind("ad_enable_interstitial_", 0) == 0) tags.push_back(name.substr(23));
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"admob", "chartboost", "inmobi", "baidu", "iad", "adcolony"}));
}

TEST(AdManifest, PartialConfigurationChangesOnlyTheKeysItNames) {
  LibWorld world;
  AdManifest m;
  json before = listing(m);
  m.apply(json::parse(R"({"ad_enable_all": false})"));
  EXPECT_EQ(keysThatDiffer(before, listing(m)), std::set<std::string>{"ad_enable_all"});
  EXPECT_FALSE(m.ad_enable_all);

  // Unknown keys (a seventh network among them) are ignored silently.
  before = listing(m);
  // Emptied here so that the size check below counts only what the next apply() logs.
  platform::clearLogRecord();
  m.apply(json::parse(R"({"ad_enable_interstitial_newnet": true, "nonsense": [1, 2], "walkthrough": "w"})"));
  EXPECT_EQ(keysThatDiffer(before, listing(m)), std::set<std::string>{"walkthrough"});
  EXPECT_FALSE(m.get("ad_enable_interstitial_newnet").has_value());
  EXPECT_EQ(platform::logRecord().size(), 0u);
}

TEST(AdManifest, ValuesAreConvertedToTheFieldsType) {
  struct Case {
    const char* key;
    json value;
    json stored;
  };
  // Texts are not read for their meaning when a switch is set: "false" and "0" both store true.
  // Numbers are cut toward zero, so 2.9 gives 2 and -2.9 gives -2, and 4294967298, which is 2^32 +
  // 2, wraps to 2. Null becomes false or 0, but a text field keeps it as null.
  const Case cases[] = {
      {"is_enable_rate", "false", true},   {"is_enable_rate", "0", true},     {"is_enable_rate", "", false},
      {"is_enable_rate", 0, false},        {"is_enable_rate", 2, true},       {"is_enable_rate", nullptr, false},
      {"interstitial_frequency", 2.9, 2},  {"interstitial_frequency", "7", 7}, {"interstitial_frequency", true, 1},
      {"interstitial_frequency", "x", 0},  {"interstitial_frequency", nullptr, 0},
      {"interstitial_frequency", 4294967298.0, 2}, {"interstitial_frequency", -2.9, -2},
      {"walkthrough", nullptr, nullptr},   {"walkthrough", 5, "5"},           {"walkthrough", 2.5, "2.5"},
      {"walkthrough", true, "true"},       {"walkthrough", "", ""},
  };
  for (const Case& c : cases) {
    // A new record for each case, so that a value left by the case before cannot satisfy the next
    // one.
    LibWorld world;
    AdManifest m;
    m.apply(json{{c.key, c.value}});
    EXPECT_EQ(m.get(c.key), c.stored) << c.key << " = " << c.value.dump();
  }
}

TEST(AdManifest, StructuredValuesAreIgnoredWithALineNamingTheKey) {
  LibWorld world;
  AdManifest m;
  json before = listing(m);
  // The plain value stands last on purpose: it shows that the three refused keys do not stop the
  // rest of the object from being applied.
  m.apply(json::parse(R"({"ad_enable_all": {"a": 1}, "walkthrough": ["x"], "hints_rate": [], "is_landscape": false})"));
  EXPECT_EQ(keysThatDiffer(before, listing(m)), std::set<std::string>{"is_landscape"});
  EXPECT_EQ(libtest::logCount("Error Log:\tAdManifest ad_enable_all ignored"), 1);
  EXPECT_EQ(libtest::logCount("Error Log:\tAdManifest walkthrough ignored"), 1);
  EXPECT_EQ(libtest::logCount("Error Log:\tAdManifest hints_rate ignored"), 1);

  // Anything but an object changes nothing.
  for (const char* text : {"[1,2]", "\"ad_enable_all\"", "null", "42"}) m.apply(json::parse(text));
  EXPECT_EQ(keysThatDiffer(before, listing(m)), std::set<std::string>{"is_landscape"});
  // Each of the four texts is valid JSON, so parsing succeeds and it is apply() that turns them
  // down, with one line each.
  EXPECT_EQ(libtest::logCount("not an object"), 4);
}

TEST(AdManifest, ReadAndWriteByName) {
  LibWorld world;
  AdManifest m;
  // set() converts like apply(), so the text "3" is stored as the number 3. For an unknown name it
  // returns false, and the typed getters then answer false, 0 or no value.
  EXPECT_TRUE(m.set("ad_interstitial_times_admob", "3"));
  EXPECT_EQ(m.ad_interstitial_times_admob, 3);
  EXPECT_EQ(m.getInt("ad_interstitial_times_admob"), 3);
  EXPECT_TRUE(m.getBool("ad_enable_banner_admob"));
  EXPECT_EQ(m.getText("ad_interstitial_gameFail"), "chartboost");
  EXPECT_FALSE(m.set("ad_enable_banner_seventh", true));
  EXPECT_FALSE(m.getBool("ad_enable_banner_seventh"));
  EXPECT_EQ(m.getInt("ad_enable_banner_seventh"), 0);
  EXPECT_FALSE(m.getText("ad_enable_banner_seventh").has_value());
  // A null text reads as null, and an empty default where a text is expected.
  m.set("promotion_app", nullptr);
  EXPECT_FALSE(m.promotion_app.has_value());
  EXPECT_TRUE(m.get("promotion_app")->is_null());
  EXPECT_EQ(m.getText("promotion_app"), std::nullopt);
}

TEST(AdManifest, ListingRoundTripsThroughTheDefaultsText) {
  LibWorld world;
  AdManifest changed;
  changed.apply(json{{"walkthrough", nullptr}, {"hints_share", -4}, {"promotion_enable", true}});
  AdManifest copy;
  // Goes through real text and not just a json object, so null, a negative number and a switch
  // must all survive being written and parsed again.
  copy.apply(json::parse(lib::ReflectUtil::getPropertyList(changed).dump()));
  EXPECT_EQ(listing(copy), listing(changed));
}

}  // namespace
