/*
 * Fixes which address is opened for a store page, a review or the other games, and when nothing
 * may open at all. GameURLs only builds strings, while ShareUtil chooses a target from the
 * platform, language, target store and configuration record and sends it to the links service.
 * LinksWorld reads that service back, one link at a time. The table tests build a new world for
 * each row and set the static settings afterwards, because the constructor of the world resets
 * them.
 */
#include <gtest/gtest.h>

#include "lib/AdManifest.h"
#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/ManifestLoader.h"
#include "lib/ShareUtil.h"
#include "lib_world.h"

using lib::GameURLs;
using lib::LibConsts;
using lib::ShareUtil;
using libtest::LibWorld;

namespace {

// The expected addresses are spelled out here and not taken from GameURLs, so a change in the
// builders shows as a failure.
const std::string kPlay = "https://play.example.invalid/store/apps/details?id=";
// Differs from kPlay only in the scheme. The "china" store rows of the more-games table expect
// this form.
const std::string kPlayPlain = "http://play.example.invalid/store/apps/details?id=";
const std::string kAmazon = "http://amazon.example.invalid/gp/mas/dl/android?p=";
const std::string kSamsung = "samsungapps://ProductDetail/";
const std::string kChinaSequel = "https://apps.example.invalid/apps/com.example.escape2";

struct LinksWorld : LibWorld {
  explicit LinksWorld(const std::string& language = "en") : LibWorld(language) {
    // Set in the body, after the base is complete, because LibWorld's constructor clears the
    // identifier.
    GameURLs::PLAY_APP_ID = "com.example.escape";
    LibConsts::manifest = std::make_shared<lib::AdManifest>();
  }
  // The one link opened since the last call ("" when none).
  std::string opened() {
    // auto makes a copy, so clearing the recorder on the next line does not empty the list
    // examined below.
    auto all = links.opened();
    links.clear();
    // Returning just the last link would hide a call that opened two, so this case is reported as
    // a failure of its own.
    if (all.size() > 1) ADD_FAILURE() << "more than one link opened";
    return all.empty() ? "" : all.back().url;
  }
};

TEST(GameURLs, ThisGamesPages) {
  LinksWorld world;
  EXPECT_EQ(GameURLs::getGooglePlayProductUrl(), kPlay + "com.example.escape");
  EXPECT_EQ(GameURLs::getGooglePlayReviewUrl(), kPlay + "com.example.escape&reviewId=0");
  EXPECT_EQ(GameURLs::getAmazonAppStoreProductUrl(), kAmazon + "com.example.escape");
  EXPECT_EQ(GameURLs::getAmazonAppStoreReviewUrl(), kAmazon + "com.example.escape");
  EXPECT_EQ(GameURLs::getSamsungAppStoreReviewUrl(), kSamsung + "com.example.escape");
  // Unset App Store identifier: no link at all.
  EXPECT_EQ(GameURLs::getIosAppStoreProductUrl(), "");
  EXPECT_EQ(GameURLs::getIosAppStoreReviewUrl(), "");
  // From here on both iOS links exist. Before, the empty identifier gave empty strings and not
  // addresses with a missing number.
  GameURLs::APPLE_APP_ID = "123456789";
  EXPECT_EQ(GameURLs::getIosAppStoreProductUrl(), "http://appstore.example.invalid/app/id123456789?mt=8");
  EXPECT_EQ(GameURLs::getIosAppStoreReviewUrl(),
            "itms-apps://appstore.example.invalid/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
            "?onlyLatestVersion=false&type=Purple+Software&id=123456789");
  // This flag switches the review link to another form, with the identifier in the path instead of
  // the query. The product link is not checked again.
  LibConsts::isIOS7 = true;
  EXPECT_EQ(GameURLs::getIosAppStoreReviewUrl(), "itms-apps://appstore.example.invalid/app/id123456789?at=EXMPL0");
}

TEST(GameURLs, IdentifiersAreEscapedIntoLinks) {
  EXPECT_EQ(GameURLs::escapeId("com.example.a-b_c~d"), "com.example.a-b_c~d");
  // Unescaped, the text after & would become a query parameter of its own. Escaped, & turns into
  // %26 and = into %3D, so the whole text remains one identifier.
  EXPECT_EQ(GameURLs::escapeId("a&reviewId=1 x/y?#"), "a%26reviewId%3D1%20x%2Fy%3F%23");
  // Escaping works byte by byte: the three UTF-8 bytes of one character give three groups. Where
  // char is signed these bytes are negative, so they have to be treated as unsigned to print as
  // E4, B8 and AD.
  EXPECT_EQ(GameURLs::escapeId("\xE4\xB8\xAD"), "%E4%B8%AD");
  EXPECT_EQ(GameURLs::googlePlayPage("x&y"), kPlay + "x%26y");
}

TEST(ShareUtil, GotoMarketDecisionTable) {
  struct Case {
    bool ios;
    const char* language;
    const char* store;
    lib::Text sequel;  // the record's sequel_app
    lib::Text id;
    std::string link;  // "" when nothing may open
  };
  const std::string other = "com.example.other";
  // The platform decides first: on iOS the App Store page opens whatever the language and store.
  // Otherwise zh-CN opens the record's sequel_app and ignores the identifier, so a null identifier
  // still works there, but an empty sequel opens nothing and does not fall back to it. Any other
  // language, zh-TW included, goes by store, where "apple" and "china" lead to Google Play like
  // "google".
  const Case cases[] = {
      {true, "zh-CN", "google", kChinaSequel, other, "https://appstore.example.invalid/app/idcom.example.other?ls=1&mt=8"},
      {true, "en", "amazon", kChinaSequel, other, "https://appstore.example.invalid/app/idcom.example.other?ls=1&mt=8"},
      {false, "zh-CN", "google", kChinaSequel, other, kChinaSequel},
      {false, "zh-CN", "amazon", kChinaSequel, std::nullopt, kChinaSequel},
      {false, "zh-CN", "google", std::string(""), other, ""},
      {false, "zh-CN", "google", std::nullopt, other, ""},
      {false, "zh-CN", "google", std::string("com.example.escape2"), other, ""},  // not a link: refused
      {false, "en", "google", kChinaSequel, other, kPlay + other},
      {false, "zh-TW", "google", kChinaSequel, other, kPlay + other},
      {false, "en", "amazon", kChinaSequel, other, kAmazon + other},
      {false, "en", "samsung", kChinaSequel, other, kSamsung + other},
      {false, "en", "apple", kChinaSequel, other, kPlay + other},
      {false, "en", "china", kChinaSequel, other, kPlay + other},
      {false, "en", "google", kChinaSequel, std::nullopt, ""},
      {false, "en", "google", kChinaSequel, std::string(""), ""},
      {false, "en", "google", kChinaSequel, std::string("a b&c"), kPlay + "a%20b%26c"},
  };
  for (const Case& c : cases) {
    LinksWorld world(c.language);
    // Follows the construction of the world, whose LibConsts::reset would otherwise undo these
    // settings.
    LibConsts::isIOS = c.ios;
    LibConsts::targetAppStore = c.store;
    LibConsts::manifest->sequel_app = c.sequel;
    ShareUtil::gotoMarket(c.id);
    std::string where = std::string(c.ios ? "ios " : "android ") + c.language + " " + c.store + " " +
                        c.sequel.value_or("null") + " " + c.id.value_or("null");
    EXPECT_EQ(world.opened(), c.link) << where;
    // Both outcomes must leave one log line: an error when nothing opened, or a line with the
    // link. The gtest macros are built to stand in an if without braces, so the else belongs to
    // this if.
    if (c.link.empty()) EXPECT_EQ(libtest::logCount("Error Log:\tgotoMarket nothing opened"), 1) << where;
    else EXPECT_EQ(libtest::logCount("gotoMarket " + c.link), 1) << where;
  }
}

TEST(ShareUtil, MoreGamesDecisionTable) {
  struct Case {
    // When filled, this outranks the switches, and an empty string counts the same as null. A
    // store identifier still passes through the rules of gotoMarket: "com.example.jp" under zh-CN
    // ends at the sequel page, not at the page of that identifier.
    lib::Text byCountry;
    const char* language;
    const char* store;
    // For "google" the first switch wins: true with true opens the page of all games, and the
    // single page needs false with true. For "apple" the second one decides, so true with true
    // opens the single page. The amazon, samsung and china rows expect the same link for either
    // setting.
    bool allApps, targetOne;
    std::string link;
  };
  const std::string all = "https://play.example.invalid/all";
  const std::string one = "https://play.example.invalid/one";
  const Case cases[] = {
      // A per-language target: a store identifier goes through gotoMarket, anything else opens as it is.
      {std::string("com.example.jp"), "en", "google", true, false, kPlay + "com.example.jp"},
      {std::string("com.example.jp"), "zh-CN", "google", true, false, kChinaSequel},
      {std::string("com.example.jp"), "en", "amazon", true, false, kAmazon + "com.example.jp"},
      {std::string("https://promo.example.invalid/x"), "zh-CN", "google", true, true, "https://promo.example.invalid/x"},
      {std::string("javascript:alert(1)"), "en", "google", true, false, ""},
      // No per-language target: the switches and the target store.
      {std::string(""), "en", "google", true, true, all},
      {std::nullopt, "en", "google", true, false, all},
      {std::nullopt, "zh-CN", "google", true, false, all},
      {std::nullopt, "en", "google", false, true, one},
      {std::nullopt, "en", "google", false, false, all},
      {std::nullopt, "en", "apple", true, true, one},
      {std::nullopt, "en", "apple", true, false, all},
      {std::nullopt, "en", "amazon", true, true, kAmazon + "com.example.amz"},
      {std::nullopt, "en", "amazon", true, false, kAmazon + "com.example.amz"},
      {std::nullopt, "en", "samsung", false, true, kSamsung + "com.example.sam"},
      {std::nullopt, "en", "samsung", false, false, kSamsung + "com.example.sam"},
      {std::nullopt, "en", "china", true, true, kPlayPlain + "com.example.escape"},
      {std::nullopt, "en", "china", false, false, kPlayPlain + "com.example.escape"},
  };
  for (const Case& c : cases) {
    LinksWorld world(c.language);
    LibConsts::manifest->sequel_app = kChinaSequel;
    LibConsts::targetAppStore = c.store;
    // This target lives in a static of ManifestLoader and not in the record. Each new world resets
    // it, so a row's value cannot reach the next one.
    lib::ManifestLoader::cur_promotion_app_by_country = c.byCountry;
    auto& m = *LibConsts::manifest;
    m.is_moregame_linkto_all_apps = c.allApps;
    m.is_moregame_target_one = c.targetOne;
    m.url_allgame = all;
    m.url_moregame = one;
    // The two stores get different identifiers, so mixing up the fields would change the link.
    m.url_moregame_amazon = "com.example.amz";
    m.url_moregame_samsung = "com.example.sam";
    ShareUtil::MOREGAMES();
    EXPECT_EQ(world.opened(), c.link) << c.byCountry.value_or("null") << " " << c.language << " " << c.store << " "
                                      << c.allApps << c.targetOne;
  }
}

TEST(ShareUtil, MoreGamesWithTheDefaultsOpensTheOtherGamesPage) {
  LinksWorld world;
  // Nothing but the game's own identifier is set here, so the result rests on the defaults of the
  // record and the target store.
  ShareUtil::MOREGAMES();
  EXPECT_EQ(world.opened(), kPlay + "com.example.escape2");
}

TEST(ShareUtil, EmptyOrHostileConfigurationOpensNothingAndSaysWhy) {
  LinksWorld world;
  LibConsts::manifest->url_allgame = std::nullopt;
  ShareUtil::MOREGAMES();
  LibConsts::manifest->url_allgame = "file:///etc/passwd";
  ShareUtil::MOREGAMES();
  // Moves the third call to the Amazon field. Its empty string and the null address of the first
  // call give the same message, hence the count of 2 below.
  LibConsts::targetAppStore = "amazon";
  LibConsts::manifest->url_moregame_amazon = "";
  ShareUtil::MOREGAMES();
  // One check covers the three calls above, as the recorder has not been emptied since the world
  // was built.
  EXPECT_EQ(world.opened(), "");
  EXPECT_EQ(libtest::logCount("Error Log:\tMOREGAMES nothing opened: the target is empty"), 2);
  EXPECT_EQ(libtest::logCount("Error Log:\tMOREGAMES nothing opened: a link of 18 characters"), 1);
  EXPECT_EQ(libtest::logCount("passwd"), 0);
  // With no record at all the call must return after logging the reason and not dereference the
  // empty pointer.
  LibConsts::manifest.reset();
  ShareUtil::MOREGAMES();
  EXPECT_EQ(libtest::logCount("no configuration record"), 1);
}

}  // namespace
