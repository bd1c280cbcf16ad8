/*
 * Checks how the loader settles on a configuration and what it starts from it. A usable stored
 * copy is laid over the standard defaults, otherwise the defaults of the language hold; a good
 * download is then applied on top and its text replaces the stored copy. After the answer, good or
 * bad, come the ad managers, the banner timer and the promotion dialogs. The first group runs
 * against a loopback server in real time, the rest on scripted HTTP and a clock moved by wait().
 * Record and flags are static, so stores and answers must be in place before initialize().
 */
#include <gtest/gtest.h>

#include "app_library_world.h"
#include "lib/LibConsts.h"
#include "lib/ManifestUtil_IOS.h"
#include "lib/SharedObjectUtil.h"
#include "loopback_server.h"

using lib::json;
using lib::LibConsts;
using lib::ManifestUtil_IOS;
using libtest::AppWorld;
using libtest::Doc;
using libtest::kLibStore;
using libtest::LoopbackServer;
using libtest::hanging;
using libtest::reply;
using libtest::truncated;

namespace {

// The path as the server sees it, with its leading slash. The server's base already ends in one,
// which is why the address check below drops the first character.
const std::string kConfigPath = "/public/project/android/config/com.example.escape.manifest.json";

// The loader stores the received text as one JSON string, not as a parsed object, hence the
// comparisons with json(text). The result has no value while nothing is stored.
std::optional<json> storedCopy(AppWorld& world) { return world.storage.get(kLibStore, ManifestUtil_IOS::STORE_KEY); }

// ---- against a real server on loopback ----

struct LoopbackTest : ::testing::Test {
  // Members are destroyed in reverse order: the loader first, then the world it runs in, and the
  // server last, so a request still under way does not outlive its server.
  LoopbackServer server;
  std::unique_ptr<AppWorld> world;
  std::unique_ptr<ManifestUtil_IOS> loader;

  LoopbackTest() { newRun(); }
  // A new start of the app on the same stores: the run's state is gone, the stores stay.
  void newRun() {
    // The stores are copied out before the old world is destroyed. On the first call, from the
    // constructor, there is no world yet and the copy is an empty object. The loader is dropped
    // before the world, as in the destructor.
    json stores = world ? world->storage.all(kLibStore) : json::object();
    loader.reset();
    world.reset();
    world = std::make_unique<AppWorld>("en", true);
    lib::services().configBase = server.base();
    for (const auto& [k, v] : stores.items()) world->storage.set(kLibStore, k, v);
  }
  // Starts the loader and waits for its one answer.
  void start() {
    // adManagersStarted() serves as the sign that the answer has been dealt with, because the
    // managers start after a failed download too. Waiting for isLoadMinifestOk() would never end
    // in the failure cases.
    loader = std::make_unique<ManifestUtil_IOS>();
    loader->initialize("");
    ASSERT_TRUE(world->waitReal([&] { return loader->adManagersStarted(); }));
  }
  // Adds the loopback server as manifest_url, since the base in a stored copy decides where the
  // next start sends its request. It overwrites any manifest_url in the given fields, so a test
  // that wants a bad one has to set it afterwards.
  std::string config(const json& fields) {
    json all = fields;
    all["manifest_url"] = server.base() + "public/project/";
    return all.dump();
  }
};

TEST_F(LoopbackTest, AGoodConfigurationIsAppliedCachedAndUsedOnTheNextStart) {
  const std::string text = config({{"interstitial_frequency", 3}, {"walkthrough", "https://walk.example.invalid/w"},
                                   {"is_enable_illegal_rate", true}, {"unknown_key", 1}});
  server.set(kConfigPath, reply(200, text));
  start();
  EXPECT_EQ(server.requests(), std::vector<std::string>{kConfigPath});
  EXPECT_TRUE(LibConsts::isLoadMinifestOk());
  EXPECT_EQ(LibConsts::manifest->interstitial_frequency, 3);
  EXPECT_EQ(LibConsts::manifest->walkthrough, "https://walk.example.invalid/w");
  EXPECT_TRUE(LibConsts::manifest->is_enable_illegal_rate);
  // The text is kept whole, including unknown_key, which the record itself has no field for.
  EXPECT_EQ(storedCopy(*world), json(text));  // as received
  EXPECT_EQ(world->startAds.calls,
            (std::vector<std::string>{"setEnable(true)", "init", "setBannerAligh(8)"}));
  EXPECT_EQ(world->video.calls, std::vector<std::string>{"init"});
  EXPECT_EQ(libtest::logCount("updateAdManifest when load from server"), 1);
  EXPECT_EQ(libtest::logCount("updateAdManifestToSharedObject"), 1);

  // Next start: the cached copy holds before any answer; a new file changes what it names.
  newRun();
  const std::string second = config({{"walkthrough", "https://walk.example.invalid/v2"}});
  server.set(kConfigPath, reply(200, second));
  // Does the work of start() by hand, because the checks up to requestUrl() must run between
  // initialize() and the answer. The 3 seen there can only come from the stored copy, and it is
  // still 3 after the download, which does not name that key.
  loader = std::make_unique<ManifestUtil_IOS>();
  loader->initialize("");
  EXPECT_EQ(libtest::logCount("updateAdManifest from sharedobject"), 1);
  EXPECT_EQ(LibConsts::manifest->interstitial_frequency, 3);
  EXPECT_EQ(loader->requestUrl(), server.base() + kConfigPath.substr(1));
  ASSERT_TRUE(world->waitReal([&] { return loader->adManagersStarted(); }));
  EXPECT_EQ(LibConsts::manifest->interstitial_frequency, 3);
  EXPECT_EQ(LibConsts::manifest->walkthrough, "https://walk.example.invalid/v2");
  // The second text replaces the first as a whole and is not merged into it. That is why the third
  // start below finds 5, the default, and no longer 3.
  EXPECT_EQ(storedCopy(*world), json(second));

  // And a start whose download fails runs on that copy, which stays.
  newRun();
  server.set(kConfigPath, reply(500, "oops"));
  start();
  EXPECT_FALSE(LibConsts::isLoadMinifestOk());
  EXPECT_EQ(LibConsts::manifest->walkthrough, "https://walk.example.invalid/v2");
  EXPECT_EQ(LibConsts::manifest->interstitial_frequency, 5);  // the second file did not name it
  EXPECT_EQ(storedCopy(*world), json(second));
}

TEST_F(LoopbackTest, ABadAnswerLeavesTheStoredCopyOrTheDefaults) {
  struct Case {
    const char* name;
    libtest::Reply answer;
    const char* why;  // in the log
  };
  const std::string base = server.base() + "public/project/";
  // Each refused answer that carries a number carries 9, while the stored copy holds 7 and the
  // default is 5, so the value found afterwards tells its source. The 404 and 500 bodies are
  // complete, valid configurations: only their status keeps them from being used.
  const Case cases[] = {
      {"404", reply(404, config({{"interstitial_frequency", 9}})), "HTTP status 404"},
      {"500", reply(500, config({{"interstitial_frequency", 9}})), "HTTP status 500"},
      {"hang", hanging(), "ioErrorHandler: no complete answer within 300 ms"},
      {"truncated", truncated(config({{"interstitial_frequency", 9}})), "ioErrorHandler: transfer closed"},
      {"not JSON", reply(200, "interstitial_frequency=9"), "download not used: [json.exception.parse_error"},
      {"JSON array", reply(200, "[{\"interstitial_frequency\": 9}]"), "download not used: a JSON array, not an object"},
  };
  const std::string stored = json({{"manifest_url", base}, {"interstitial_frequency", 7}}).dump();
  for (bool withStored : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withStored ? ", stored copy" : ", no stored copy"));
      world.reset();
      world = std::make_unique<AppWorld>("en", true);
      // Cuts "public/project/" off again, which leaves the server's own base as the built-in one.
      lib::services().configBase = base.substr(0, base.size() - std::string("public/project/").size());
      if (withStored) world->storage.set(kLibStore, ManifestUtil_IOS::STORE_KEY, stored);
      ManifestUtil_IOS::requestOptions.timeoutMs = 300;  // the hang ends at the cap
      server.set(kConfigPath, c.answer);
      start();
      EXPECT_FALSE(LibConsts::isLoadMinifestOk());
      EXPECT_EQ(LibConsts::manifest->interstitial_frequency, withStored ? 7 : 5);
      EXPECT_TRUE(LibConsts::manifest->ad_enable_all);
      EXPECT_EQ(LibConsts::manifest->walkthrough, "");
      EXPECT_EQ(storedCopy(*world), withStored ? std::optional<json>(stored) : std::nullopt);
      EXPECT_GE(libtest::logCount(c.why), 1);
      // The game goes on: the ad managers start from what the record holds.
      EXPECT_EQ(world->startAds.calls.front(), "setEnable(true)");
      // The next turn begins by destroying the world, so the loader has to be gone before that.
      loader.reset();
    }
  }
}

TEST_F(LoopbackTest, AStoredBaseThatIsNotHttpCannotCutTheGameOff) {
  world->storage.set(kLibStore, ManifestUtil_IOS::STORE_KEY,
                     json({{"manifest_url", "file:///etc/"}, {"interstitial_frequency", 7}}).dump());
  server.set(kConfigPath, reply(200, config({{"interstitial_frequency", 3}})));
  loader = std::make_unique<ManifestUtil_IOS>();
  loader->initialize("");
  // The stored base is ignored, the rest of the copy applies; the built-in base is asked.
  EXPECT_EQ(libtest::logCount("updateAdManifest stored copy: key manifest_url ignored"), 1);
  // Read before the answer is handled, so 7 is the stored value. After the wait the download has
  // raised its own claim and the same field reads 3.
  EXPECT_EQ(LibConsts::manifest->interstitial_frequency, 7);
  ASSERT_TRUE(world->waitReal([&] { return loader->adManagersStarted(); }));
  EXPECT_EQ(server.requests(), std::vector<std::string>{kConfigPath});
  EXPECT_TRUE(LibConsts::isLoadMinifestOk());
  EXPECT_EQ(LibConsts::manifest->interstitial_frequency, 3);
}

// One file with one key of the wrong kind among good ones, downloaded and as the stored copy:
// that key is ignored and named in the log, every other key applies.
TEST_F(LoopbackTest, AKeyOfTheWrongKindIsIgnoredAndTheOthersApply) {
  struct Case {
    const char* key;
    json value;
    const char* log;
  };
  // The number 5 for manifest_url is a plain value that would convert to the text "5". It is still
  // refused, because this key must also hold an http or https address.
  const Case cases[] = {
      {"ad_enable_all", json::array({false}), "key ad_enable_all ignored, it holds an array"},
      {"interstitial_frequency", {{"n", 9}}, "key interstitial_frequency ignored, it holds an object"},
      {"walkthrough", json::array(), "key walkthrough ignored, it holds an array"},
      {"manifest_url", "file:///etc/", "key manifest_url ignored, it is not an http or https address"},
      {"manifest_url", 5, "key manifest_url ignored, it is not an http or https address"},
  };
  for (bool stored : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + (stored ? ", stored copy" : ", download"));
      world.reset();
      world = std::make_unique<AppWorld>("en", true);
      lib::services().configBase = server.base();
      json good = json::parse(config({{"interstitial_frequency", 3},
                                      {"walkthrough", "https://walk.example.invalid/w"},
                                      {"is_enable_illegal_rate", true},
                                      {"ad_enable_all", false}}));
      // Set after config() has run, since config() writes manifest_url itself and would replace
      // the bad value of the last two cases.
      good[c.key] = c.value;
      const std::string text = good.dump();
      if (stored) world->storage.set(kLibStore, ManifestUtil_IOS::STORE_KEY, text);
      // The download of a stored-copy case never answers, so only the copy applies.
      server.set(kConfigPath, stored ? reply(404, "") : reply(200, text));
      start();
      const std::string source = stored ? "stored copy" : "download";
      EXPECT_EQ(libtest::logCount("updateAdManifest " + source + ": " + c.log), 1);
      const std::string key = c.key;
      // A refused key leaves its field at the default. With a bad interstitial_frequency the field
      // reads 5, and in the other cases the file's 3.
      EXPECT_EQ(LibConsts::manifest->interstitial_frequency, key == "interstitial_frequency" ? 5 : 3);
      EXPECT_EQ(LibConsts::manifest->walkthrough, key == "walkthrough" ? "" : "https://walk.example.invalid/w");
      EXPECT_TRUE(LibConsts::manifest->is_enable_illegal_rate);
      // The file says false and the default is true, so the field is true exactly when this key
      // was the refused one.
      EXPECT_EQ(LibConsts::manifest->ad_enable_all, key == "ad_enable_all");
      EXPECT_EQ(LibConsts::isLoadMinifestOk(), !stored);
      // Refusing a key changes the record only. The stored text still has the bad value, so the
      // same key is refused again when that text is read on a later start.
      EXPECT_EQ(storedCopy(*world), json(text)) << "kept as received";
      loader.reset();
    }
  }
}

// ---- address, language and stored text, on scripted HTTP ----

TEST(ManifestUtil, TheRequestAddressFollowsPlatformLanguageAndRecord) {
  struct Case {
    const char* platform;
    const char* language;
    const char* appleId;
    const char* storedBase;  // null: none stored
    const char* url;         // "" : no request
  };
  // On Android the file is named after the application, with "_china" added for zh-CN but not for
  // zh-TW. On iOS it is named after the Apple id. A stored base replaces only the part of the
  // address in front of the platform folder.
  const Case cases[] = {
      {"android", "en", "", nullptr,
       "https://config.example.invalid/public/project/android/config/com.example.escape.manifest.json"},
      {"android", "zh-CN", "", nullptr,
       "https://config.example.invalid/public/project/android/config/com.example.escape_china.manifest.json"},
      {"android", "zh-TW", "", nullptr,
       "https://config.example.invalid/public/project/android/config/com.example.escape.manifest.json"},
      {"ios", "en", "123456789", nullptr,
       "https://config.example.invalid/public/project/ios/config/123456789.manifest.json"},
      {"ios", "en", "", nullptr, ""},
      {"android", "en", "", "https://other.example.invalid/p/",
       "https://other.example.invalid/p/android/config/com.example.escape.manifest.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.language + " " + (c.storedBase ? c.storedBase : "-"));
    AppWorld world(c.language);
    if (std::string(c.platform) == "ios") lib::services().device = platform::DeviceProfile::forPlatform("ios", c.language);
    // Set in every case and not just for iOS, so the Android case that follows the two iOS ones
    // does not depend on what they left behind. These settings must come after the new world and
    // before initialize(), which builds the address.
    LibConsts::isIOS = std::string(c.platform) == "ios";
    lib::GameURLs::APPLE_APP_ID = c.appleId;
    if (c.storedBase) world.storage.set(kLibStore, ManifestUtil_IOS::STORE_KEY, json({{"manifest_url", c.storedBase}}).dump());
    ManifestUtil_IOS loader;
    loader.initialize("");
    EXPECT_EQ(loader.requestUrl(), c.url);
    // Read straight after initialize(), so the request has to go out within that call.
    EXPECT_EQ(world.fakeHttp.requests(), std::string(c.url).empty() ? std::vector<std::string>{}
                                                                    : std::vector<std::string>{c.url});
    world.wait(1);  // an answer always comes later, also for a request that could not be sent
    EXPECT_TRUE(loader.adManagersStarted());
  }
}

TEST(ManifestUtil, StartsFromTheDefaultsOfTheLanguageWithoutAUsableStoredCopy) {
  struct Case {
    const char* language;
    std::optional<json> stored;
    bool china;
  };
  // The two switches checked below have opposite values in the two sets of defaults, so they show
  // which set lies underneath. Broken text and a bare number count as no copy, and zh-CN then gets
  // the China defaults. In the last case the copy is usable and names neither switch, so the
  // standard defaults show through although the language is zh-CN.
  const Case cases[] = {
      {"en", std::nullopt, false},
      {"zh-CN", std::nullopt, true},
      {"zh-CN", json("{broken"), true},
      {"zh-CN", json(42), true},
      {"zh-CN", json(""), true},
      {"zh-CN", json("{\"interstitial_frequency\": 4}"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + (c.stored ? c.stored->dump() : "none"));
    AppWorld world(c.language);
    if (c.stored) world.storage.set(kLibStore, ManifestUtil_IOS::STORE_KEY, *c.stored);
    ManifestUtil_IOS loader;
    loader.initialize("");
    EXPECT_EQ(LibConsts::manifest->ad_enable_banner_baidu, c.china);
    EXPECT_EQ(LibConsts::manifest->ad_enable_interstitial_admob, !c.china);
    // Whatever was stored stays as it was until a good download replaces it.
    EXPECT_EQ(world.storage.get(kLibStore, ManifestUtil_IOS::STORE_KEY), c.stored);
  }
}

// Deeper than any configuration: refused before it is read, both as the stored copy and as the
// download, and the stored copy is left as it was.
TEST(ManifestUtil, ATextNestedTooDeepIsNotUsed) {
  AppWorld world("zh-CN");
  // The brackets are balanced, so this is well-formed JSON and only its depth can be the ground
  // for refusing it: the object plus 5000 arrays, against a limit of 16 levels.
  const std::string deep =
      R"({"interstitial_frequency": 4, "extra": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
  world.storage.set(kLibStore, ManifestUtil_IOS::STORE_KEY, deep);
  world.fakeHttp.respond(
      "https://config.example.invalid/public/project/android/config/com.example.escape_china.manifest.json",
      libtest::answer(200, deep));
  ManifestUtil_IOS loader;
  loader.initialize("");
  world.wait(1);
  // This also shows that the 4 in the text was never used: a stored copy that had been accepted
  // would have brought the standard defaults, where this switch is off.
  EXPECT_TRUE(LibConsts::manifest->ad_enable_banner_baidu) << "the defaults of the language";
  EXPECT_FALSE(LibConsts::isLoadMinifestOk());
  // Two lines, one for the stored copy and one for the download.
  EXPECT_EQ(libtest::logCount("not used: it nests deeper than 16 levels"), 2);
  EXPECT_EQ(storedCopy(world), json(deep));
}

TEST(ManifestUtil, ACachedCopyThatCannotBeWrittenIsLoggedAsAFailure) {
  AppWorld world;
  world.fakeHttp.respond(
      "https://config.example.invalid/public/project/android/config/com.example.escape.manifest.json",
      libtest::answer(200, json({{"interstitial_frequency", 4}}).dump()));
  // Only the writing fails. The download is received and applied as usual, so the test separates
  // using a configuration from keeping it.
  world.storage.failWrites(true);
  ManifestUtil_IOS loader;
  loader.initialize("");
  world.wait(1);
  EXPECT_TRUE(LibConsts::isLoadMinifestOk()) << "the download still serves this run";
  EXPECT_EQ(libtest::logCount("Error Log:\tupdateAdManifestToSharedObject failed"), 1);
  // The line that reports a successful write must be absent, or the log would claim both outcomes
  // for one write.
  EXPECT_EQ(libtest::logCount("Traced Log:\tupdateAdManifestToSharedObject"), 0);
}

TEST(ManifestUtil, PromotionTargetsByCountry) {
  AppWorld world("en");
  // Entries are split at "|" and each must be one language and one target joined by "~". "bad" has
  // no "~" and "x~y~z" has two, so both are dropped. Of the two entries for "en" the later one
  // wins.
  world.storage.set(kLibStore, ManifestUtil_IOS::STORE_KEY,
                    json({{"promotion_app_by_country", "zh-CN~com.cn|en~com.first|bad|x~y~z|en~https://en.example.invalid/"}}).dump());
  // A download without an entry for the language keeps the target found before.
  world.fakeHttp.respond(
      "https://config.example.invalid/public/project/android/config/com.example.escape.manifest.json",
      libtest::answer(200, json({{"promotion_app_by_country", "ru~com.ru"}}).dump(), 10));
  ManifestUtil_IOS loader;
  loader.initialize("");
  // The answer is delayed by 10 ms, so this and the next check see the result of the stored copy
  // alone.
  EXPECT_EQ(ManifestUtil_IOS::cur_promotion_app_by_country, "https://en.example.invalid/");
  EXPECT_EQ(ManifestUtil_IOS::vector_promotion_app_by_country,
            (std::map<std::string, std::string>{{"zh-CN", "com.cn"}, {"en", "https://en.example.invalid/"}}));
  world.wait(10);
  EXPECT_TRUE(LibConsts::isLoadMinifestOk());
  EXPECT_EQ(ManifestUtil_IOS::cur_promotion_app_by_country, "https://en.example.invalid/");
  EXPECT_EQ(ManifestUtil_IOS::vector_promotion_app_by_country.count("ru"), 1u);
}

TEST(ManifestUtil, AdsOffStartsNoManagerAndNoTimerButThePromotionFollowsItsFlag) {
  AppWorld world;
  ManifestUtil_IOS loader;
  world.fakeHttp.respond(
      "https://config.example.invalid/public/project/android/config/com.example.escape.manifest.json",
      libtest::answer(200, json({{"ad_enable_all", false}, {"is_show_banner_on_game_view", true},
                                 {"is_show_promotion_on_start", true}, {"is_show_interstitial_on_start", true}})
                               .dump()));
  loader.initialize("");
  world.wait(1);
  // setEnable(false) is passed on, but no init follows, and the banner switch in the same file has
  // no effect while ads are off. The promotion dialog does not depend on ad_enable_all.
  EXPECT_EQ(world.startAds.calls, std::vector<std::string>{"setEnable(false)"});
  EXPECT_TRUE(world.video.calls.empty());
  EXPECT_FALSE(loader.bannerTimerRunning());
  EXPECT_EQ(world.dialogCount(), 1);  // no document: nothing to wait for
}

// ---- the splash race ----

TEST(ManifestUtil, TheSplashRace) {
  // The order matters: the values index the names array below.
  enum When { Before, After, FailedBefore, FailedAfter };
  struct Case {
    When when;
    bool stored, download;  // banner and promotion switches on in the stored copy / download
    int promotions, firstBanners;
    bool timer;
  };
  // Splash ends at 5000; the answer comes at 1000 (before) or 8000 (after).
  const Case cases[] = {
      {Before, false, false, 0, 0, false},     {Before, false, true, 1, 1, true},
      {Before, true, false, 0, 0, false},      {Before, true, true, 1, 1, true},
      {After, false, false, 0, 0, false},      {After, false, true, 1, 1, true},
      {After, true, false, 1, 1, false},       {After, true, true, 1, 1, true},
      {FailedBefore, false, false, 0, 0, false}, {FailedBefore, false, true, 0, 0, false},
      {FailedBefore, true, false, 1, 1, true},   {FailedBefore, true, true, 1, 1, true},
      {FailedAfter, false, false, 0, 0, false},  {FailedAfter, false, true, 0, 0, false},
      {FailedAfter, true, false, 1, 1, true},    {FailedAfter, true, true, 1, 1, true},
  };
  const char* names[] = {"before", "after", "failed before", "failed after"};
  // Writes both keys even when they are off. A download that left them out would keep the stored
  // values, and the cases with stored on and download off would test nothing.
  auto switches = [](bool on) {
    return json({{"is_show_banner_on_game_view", on}, {"is_show_promotion_on_start", on}}).dump();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(names[c.when]) + ", stored " + (c.stored ? "on" : "off") + ", download " +
                 (c.download ? "on" : "off"));
    AppWorld world;
    if (c.stored) world.storage.set(kLibStore, ManifestUtil_IOS::STORE_KEY, switches(true));
    platform::FakeResponse answer = libtest::answer(200, switches(c.download));
    // A failed answer still carries its body, so the failed cases with download on prove that this
    // body is not used.
    answer.fail = c.when == FailedBefore || c.when == FailedAfter;
    answer.error = "no route to host";
    answer.delayMs = c.when == Before || c.when == FailedBefore ? 1000 : 8000;
    world.fakeHttp.respond(
        "https://config.example.invalid/public/project/android/config/com.example.escape.manifest.json", answer);
    auto doc = Doc::launch(world);
    // Nothing of the splash's end comes while the splash is up.
    world.wait(4999);
    EXPECT_EQ(world.dialogCount(), 0);
    EXPECT_EQ(world.startAds.banners(), 0);
    // The clock is now at 20000, past the splash and both answer times but before any tick. A
    // timer started by an answer at 1000 or 8000 first ticks at 61000 or 68000. The later wait
    // ends at 80000, so it takes in that one tick and not a second.
    world.wait(15001);
    EXPECT_EQ(world.dialogCount(), c.promotions);
    EXPECT_EQ(world.startAds.banners(), c.firstBanners);
    ASSERT_TRUE(doc->loader());
    EXPECT_EQ(doc->loader()->bannerTimerRunning(), c.timer);
    // The timer's first tick comes 60000 ms after the ad managers started.
    world.wait(60000);
    EXPECT_EQ(world.startAds.banners(), c.firstBanners + (c.timer ? 1 : 0));
  }
}

TEST(ManifestUtil, TheBannerTimerShowsBannersOnlyWhileActive) {
  AppWorld world;
  world.fakeHttp.respond(
      "https://config.example.invalid/public/project/android/config/com.example.escape.manifest.json",
      libtest::answer(200, json({{"is_show_banner_on_game_view", true}}).dump()));
  ManifestUtil_IOS loader;
  loader.initialize("");
  world.wait(1);
  EXPECT_EQ(world.startAds.banners(), 1);  // no document: the first banner at once
  LibConsts::isActvated = false;  // what Root's deactivation handler sets
  // One tick falls into this wait and is skipped, not saved up: after reactivation the count rises
  // from 1 to 2, not to 3. The timer itself keeps running while the app is inactive.
  world.wait(60000);
  EXPECT_EQ(world.startAds.banners(), 1);
  LibConsts::isActvated = true;
  world.wait(60000);
  EXPECT_EQ(world.startAds.banners(), 2);
}

// ---- the promotion dialogs ----

struct PromotionTest : ::testing::Test {
  // The world is declared before the loader, so it is built first and destroyed last.
  AppWorld world;
  ManifestUtil_IOS loader;
  explicit PromotionTest(const std::string& language = "en") : world(language) {
    LibConsts::APP_NAME_EN = LibConsts::APP_NAME_RU = LibConsts::APP_NAME_IT = "Example Escape";
    LibConsts::APP_NAME_CN = "示例逃脱";
    LibConsts::APP_NAME_TW = "示例逃脫";
    loader.initialize("");
  }
  // Looks the record up on each call. Tests change it through here after the constructor's
  // initialize(), which is what settles the starting values.
  lib::AdManifest& m() { return *LibConsts::manifest; }
};

TEST_F(PromotionTest, TheStartUpDialogShowsOnceAndYesOpensTheTarget) {
  loader.tryPromotion();
  // The second call is ignored because the dialog has been shown in this run. Only the forced
  // form, used further down, gets past that.
  loader.tryPromotion();
  ASSERT_EQ(world.dialogCount(), 1);
  EXPECT_EQ(world.openDialogs()[0],
            (std::vector<std::string>{"Next Example Escape", "Continue to challenge the second part! <<Example Escape>>",
                                      "[No]", "[Yes]"}));
  ASSERT_TRUE(world.press("Yes"));
  EXPECT_EQ(world.openedLinks(),
            std::vector<std::string>{"https://play.example.invalid/store/apps/details?id=com.example.escape2"});
  loader.tryPromotion(true);  // forced: again
  EXPECT_EQ(world.dialogCount(), 1);
}

TEST_F(PromotionTest, ATargetIsAStoreIdentifierOrAWebAddress) {
  struct Case {
    const char* target;
    std::vector<std::string> opened;
  };
  // A store identifier is placed into the store address, and a web address is opened as it stands.
  // A target with another scheme, such as javascript:, opens nothing, though the dialog still
  // appears and takes the answer.
  const Case cases[] = {
      {"com.example.sequel", {"https://play.example.invalid/store/apps/details?id=com.example.sequel"}},
      {"https://promo.example.invalid/sequel", {"https://promo.example.invalid/sequel"}},
      {"javascript:alert(1)", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    m().promotion_app = c.target;
    loader.tryPromotion(true);
    ASSERT_TRUE(world.press("Yes"));
    // All cases share one world and each expects just its own link, so openedLinks() has to give
    // only the links opened since it was last called.
    EXPECT_EQ(world.openedLinks(), c.opened);
  }
  // The target for the player's language comes first.
  ManifestUtil_IOS::cur_promotion_app_by_country = "https://promo.example.invalid/en";
  loader.tryPromotion(true);
  world.press("Yes");
  EXPECT_EQ(world.openedLinks(), std::vector<std::string>{"https://promo.example.invalid/en"});
}

TEST_F(PromotionTest, NoAsksAgainAfter500msWhileForcedAndOpensTheTargetWhenBoth) {
  m().is_show_promotion_on_start = true;
  m().is_force_user_promotion = true;
  loader.tryPromotion();
  // Three rounds show that the question returns after every No, not just after the first. The
  // waits of 499 and 1 pin the delay to exactly 500 ms.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(world.press("No"));
    world.wait(499);
    EXPECT_EQ(world.dialogCount(), 0);
    world.wait(1);
    EXPECT_EQ(world.dialogCount(), 1);
  }
  world.press("Yes");
  // Twice the delay, to show that Yes ends the asking although the force switch is still on.
  world.wait(1000);
  EXPECT_EQ(world.dialogCount(), 0);
  EXPECT_EQ(world.openedLinks().size(), 1u);

  // Turned off so that the effect of the other switch is seen alone: No now opens the target, as
  // Yes would, and does not bring the dialog back.
  m().is_force_user_promotion = false;
  m().is_yes_no_both_promotion = true;
  loader.tryPromotion(true);
  world.press("No");
  EXPECT_EQ(world.openedLinks().size(), 1u);
  m().is_show_promotion_on_start = false;  // both switches only count while the dialog is on
  loader.tryPromotion(true);
  world.press("No");
  world.wait(1000);
  EXPECT_TRUE(world.openedLinks().empty());
  EXPECT_EQ(world.dialogCount(), 0);
}

TEST_F(PromotionTest, TheInGameDialogFollowsItsSwitch) {
  // Even a forced call shows nothing while the switch is off. Forcing lifts only the limit of one
  // dialog per run.
  loader.tryPromotion_gameing(true);
  EXPECT_EQ(world.dialogCount(), 0);
  m().is_show_promotion_on_gameing = true;
  m().promotion_app_gameing = "com.example.third";
  loader.tryPromotion_gameing();
  loader.tryPromotion_gameing();
  ASSERT_EQ(world.dialogCount(), 1);
  EXPECT_EQ(world.openDialogs()[0][0], "Try Our New Game !");
  world.press("Yes");
  EXPECT_EQ(world.openedLinks(),
            std::vector<std::string>{"https://play.example.invalid/store/apps/details?id=com.example.third"});
  loader.tryPromotion_gameing(true);
  loader.tryPromotion_gameing(true);
  // Forced calls do not wait for an open dialog to be answered, so two stand open together.
  EXPECT_EQ(world.dialogCount(), 2);
  m().is_force_user_promotion_gameing = true;
  world.press("No");
  // No closes one of the two dialogs, and 500 ms later the forced question brings one back, so the
  // count returns to 2.
  world.wait(500);
  EXPECT_EQ(world.dialogCount(), 2);
}

TEST(ManifestUtil, LevelEndsReachTheInGameDialogThroughTheDocument) {
  AppWorld world;
  world.fakeHttp.respond(
      "https://config.example.invalid/public/project/android/config/com.example.escape.manifest.json",
      libtest::answer(200, json({{"is_show_promotion_on_gameing", true}}).dump()));
  auto doc = Doc::launch(world);
  // Goes past the end of the splash at 5000, by which time the download has been applied. The
  // start-up promotion is off by default, so both dialogs counted below are in-game ones.
  world.wait(6000);
  // Calls go through the loader interface held by the root, not through the concrete class as in
  // the other tests.
  lib::ManifestLoader& loader = *LibConsts::root->manifest;
  loader.tryPromotion_gameing(true);
  loader.tryPromotion_gameing(true);
  EXPECT_EQ(world.dialogCount(), 2);
}

TEST(ManifestUtil, PromotionDialogTextsByLanguage) {
  struct Case {
    const char* language;
    const char* startTitle;
    const char* gameTitle;
    const char* message;
  };
  // German has no texts of its own here and gets the English ones. Russian and Italian use one
  // title for both dialogs, while English and the two Chinese variants have a separate one for the
  // in-game dialog.
  const Case cases[] = {
      {"en", "Next Example Escape", "Try Our New Game !", "Continue to challenge the second part! <<Example Escape>>"},
      {"de", "Next Example Escape", "Try Our New Game !", "Continue to challenge the second part! <<Example Escape>>"},
      {"zh-CN", "示例逃脱\t续集", "来继续挑战第二部吧! ", "来继续挑战第二部吧! <<示例逃脱>>"},
      {"zh-TW", "示例逃脫\t續集", "來繼續挑戰第二部吧! ", "來繼續挑戰第二部吧! <<示例逃脫>>"},
      {"ru", "новый Example Escape", "новый Example Escape",
       "Чтобы продолжать оспаривать вторую часть этого! <<Example Escape>>"},
      {"it", "Next Example Escape", "Next Example Escape", "Per continuare a sfidare la seconda parte! <<Example Escape>>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    AppWorld world(c.language);
    LibConsts::APP_NAME_EN = LibConsts::APP_NAME_RU = LibConsts::APP_NAME_IT = "Example Escape";
    LibConsts::APP_NAME_CN = "示例逃脱";
    LibConsts::APP_NAME_TW = "示例逃脫";
    ManifestUtil_IOS loader;
    loader.initialize("");
    // Set after initialize(), which settles the record; the in-game dialog would not open without
    // it.
    LibConsts::manifest->is_show_promotion_on_gameing = true;
    loader.tryPromotion();
    loader.tryPromotion_gameing();
    ASSERT_EQ(world.dialogCount(), 2);
    // The dialogs are listed in the order in which they were opened: the start-up one first, then
    // the in-game one.
    auto d = world.openDialogs();
    EXPECT_EQ(d[0], (std::vector<std::string>{c.startTitle, c.message, "[No]", "[Yes]"}));
    EXPECT_EQ(d[1], (std::vector<std::string>{c.gameTitle, c.message, "[No]", "[Yes]"}));
  }
}

}  // namespace
