/*
 * Checks how the library asks for ratings, opens the walkthrough and shares the game, by language,
 * platform and store. RatingWorld installs a manifest directly, so a test can set its switches
 * without a configuration download. The ShareUtil tests then call one entry point, answer the
 * dialogs it opens, and compare the opened links, the stored flags or the calls recorded on the
 * share bridge. The RateUtil_milk_ane tests check the arguments passed to the rating prompt's
 * bridge, then its behaviour over one run of the app.
 */
#include <gtest/gtest.h>

#include "app_library_world.h"
#include "lib/Dispatcher.h"
#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/MyShare.h"
#include "lib/RateUtil_milk_ane.h"
#include "lib/ShareUtil.h"

using lib::json;
using lib::LibConsts;
using lib::ShareUtil;
using libtest::AppWorld;

namespace {

const std::string kReview = "https://play.example.invalid/store/apps/details?id=com.example.escape&reviewId=0";
const std::string kMoreGames = "https://play.example.invalid/store/apps/details?id=com.example.escape2";
const std::string kWalkthrough = "https://walk.example.invalid/escape";
const std::string kNewWindow = kWalkthrough + " (new window)";

// Fills the settings from a document that is neither put on the stage nor started, then replaces
// the global manifest with a new one whose walkthrough address is valid. Tests change that
// manifest through m() before calling the library.
struct RatingWorld : AppWorld {
  explicit RatingWorld(const std::string& language = "en") : AppWorld(language) {
    libtest::fillSettings(doc);
    LibConsts::manifest = std::make_shared<lib::AdManifest>();
    LibConsts::manifest->walkthrough = kWalkthrough;
  }
  lib::AdManifest& m() { return *LibConsts::manifest; }
  // LibConsts::statistics is one of the settings that fillSettings() provides, so it can be
  // dereferenced once the constructor has run.
  lib::MyStatistics& stats() { return *LibConsts::statistics; }
  std::optional<json> stored(const std::string& key) { return storage.get(libtest::kLibStore, key); }
  // Each opened link, marked when it asked for a new window.
  std::vector<std::string> opened() {
    std::vector<std::string> out;
    for (const auto& l : links.opened()) out.push_back(l.url + (l.newWindow ? " (new window)" : ""));
    // Emptied after reading, so each call reports just the links opened since the previous one.
    links.clear();
    return out;
  }
  // Dereferences the context, so a test calls this after the library has created the share bridge.
  platform::SimContext& share() { return *bridges.context(lib::MyShare::BRIDGE_ID); }
  libtest::Doc doc;
};

TEST(ShareUtilRate, TheReviewPageOnlyWithTheIllegalRateElseMoreGames) {
  struct Case {
    bool illegal;
    bool ios;
    const char* store;
    std::string link;
  };
  // Without the illegal rate the link leads to the escape2 page, and the second row shows it
  // following the store name even with isIOS set. With the illegal rate isIOS wins over the store
  // name, as the last row shows.
  const Case cases[] = {
      {false, false, "google", kMoreGames},
      {false, true, "amazon", "http://amazon.example.invalid/gp/mas/dl/android?p=com.example.escape2"},
      {true, false, "google", kReview},
      {true, false, "amazon", "http://amazon.example.invalid/gp/mas/dl/android?p=com.example.escape"},
      {true, false, "samsung", "samsungapps://ProductDetail/com.example.escape"},
      {true, false, "china", kReview},
      {true, true, "google",
       "itms-apps://appstore.example.invalid/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
       "?onlyLatestVersion=false&type=Purple+Software&id=987"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.store) + (c.illegal ? " illegal" : "") + (c.ios ? " ios" : ""));
    RatingWorld world;
    // This switch, the platform, the store and the Apple id are set for each row, so no row
    // depends on the one before it.
    world.m().is_enable_illegal_rate = c.illegal;
    LibConsts::isIOS = c.ios;
    LibConsts::targetAppStore = c.store;
    lib::GameURLs::APPLE_APP_ID = "987";
    ShareUtil::rate();
    EXPECT_EQ(world.openedLinks(), std::vector<std::string>{c.link});
  }
}

TEST(ShareUtilWalkthrough, OpensThePageAtOnceUnlessTheIllegalRateAsksFirst) {
  struct Case {
    bool rated, illegal;
    bool dialog;
  };
  // The dialog needs both conditions: not rated yet, and the illegal rate switched on. The other
  // three combinations go straight to the page.
  for (const Case& c : {Case{true, true, false}, Case{true, false, false}, Case{false, false, false},
                        Case{false, true, true}}) {
    SCOPED_TRACE(std::string(c.rated ? "rated" : "not rated") + (c.illegal ? ", illegal rate" : ""));
    RatingWorld world;
    world.stats().setIsRated(c.rated);
    world.m().is_enable_illegal_rate = c.illegal;
    ShareUtil::walkthrough();
    EXPECT_EQ(world.dialogCount(), c.dialog ? 1 : 0);
    EXPECT_EQ(world.opened(), c.dialog ? std::vector<std::string>{} : std::vector<std::string>{kNewWindow});
    // Opening the page directly also stores isRated as true, even in the row that started unrated
    // with the switch off. While the dialog is still unanswered the flag stays false.
    EXPECT_EQ(world.stored("isRated"), json(!c.dialog));
  }
}

TEST(ShareUtilWalkthrough, TheRateForWalkthroughFlow) {
  RatingWorld world;
  world.m().is_enable_illegal_rate = true;
  // Asked on every call until "Yes"; "No" does nothing.
  for (int i = 0; i < 2; ++i) {
    ShareUtil::walkthrough();
    ASSERT_EQ(world.openDialogs(),
              (std::vector<std::vector<std::string>>{
                  {"Rate", "Give us 5 star rate, you will get walkthrough!", "[No]", "[Yes]"}}));
    world.press("No");
    EXPECT_TRUE(world.opened().empty());
    EXPECT_EQ(world.stored("isRated"), json(false));
  }
  // The third request, after two times "No", still asks: a refusal is not remembered.
  ShareUtil::walkthrough();
  world.press("Yes");
  // The review page, both flags stored, but not yet the walkthrough page.
  EXPECT_EQ(world.opened(), std::vector<std::string>{kReview});
  EXPECT_EQ(world.stored("isRated"), json(true));
  EXPECT_EQ(world.stored("isAlreadyClickRatePromt"), json(true));
  // isRated is now stored, so the same call skips the question and opens the page.
  ShareUtil::walkthrough();
  EXPECT_EQ(world.dialogCount(), 0);
  EXPECT_EQ(world.opened(), std::vector<std::string>{kNewWindow});
}

TEST(ShareUtilWalkthrough, TextsByLanguage) {
  struct Case {
    const char* language;
    const char* rateMessage;
    std::vector<std::string> question;
  };
  // This box has upper-case labels with "YES" first, while the rating box has "No" first. press()
  // needs the label of the right box.
  const std::vector<std::string> english = {"Walkthrough", "Do you want see the walkthrough video now?", "[YES]", "[NO]"};
  // The two boxes are translated separately: Russian and Italian have their own rating message but
  // get the English question, and Portuguese gets English for both. The title "Rate" and its two
  // buttons are the same in each row.
  const Case cases[] = {
      {"en", "Give us 5 star rate, you will get walkthrough!", english},
      {"pt", "Give us 5 star rate, you will get walkthrough!", english},
      {"zh-CN", "给我们一个五星评价, 你将得到 通关秘籍!", {"通关秘籍", "您想现在观看 通关秘籍 视频吗?", "[是]", "[不]"}},
      {"zh-TW", "给我们一个五星评价, 你將得到 通关秘籍!", {"通關秘籍", "您想現在觀看 通關秘籍 視頻嗎?", "[是]", "[不]"}},
      {"ru", "Дайте нам 5 играют главные роли тариф, вы получите ответ!", english},
      {"it", "Dacci tasso di 5 stelle, si otterrà risposta!", english},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    RatingWorld world(c.language);
    world.m().is_enable_illegal_rate = true;
    ShareUtil::walkthrough();
    // The first box is left unanswered, so both are open together and openDialogs() lists them in
    // the order they were opened.
    ShareUtil::walkthrough_ignore_rate();
    EXPECT_EQ(world.openDialogs(),
              (std::vector<std::vector<std::string>>{{"Rate", c.rateMessage, "[No]", "[Yes]"}, c.question}));
  }
}

TEST(ShareUtilWalkthrough, TheVideoQuestionOpensThePageWithoutMarkingTheRating) {
  RatingWorld world;
  ShareUtil::walkthrough_ignore_rate();
  world.press("NO");
  EXPECT_TRUE(world.opened().empty());
  ShareUtil::walkthrough_ignore_rate();
  world.press("YES");
  EXPECT_EQ(world.opened(), std::vector<std::string>{kNewWindow});
  // Unlike walkthrough(), which stores isRated when it opens the page directly, this route leaves
  // the flag alone.
  EXPECT_EQ(world.stored("isRated"), json(false));
}

TEST(ShareUtilWalkthrough, AnAddressThatIsEmptyOrNotWebOpensNothing) {
  // Covers an empty text, a null one and two addresses with other schemes. Both entry points must
  // refuse each of them.
  for (const lib::Text& address : {lib::Text(""), lib::Text(), lib::Text("javascript:alert(1)"), lib::Text("file:///etc/passwd")}) {
    SCOPED_TRACE(address.value_or("null"));
    RatingWorld world;
    world.m().walkthrough = address;
    ShareUtil::showWalkthrough();
    ShareUtil::showWalkthrough_ignore_rate();
    EXPECT_TRUE(world.opened().empty());
    EXPECT_EQ(libtest::logCount("Error Log:\tshowWalkthrough nothing opened"), 1);
    // The refused address must not be copied into the log. The file address is the row that puts
    // this to the test.
    EXPECT_EQ(libtest::logCount("passwd"), 0);
  }
}

TEST(ShareUtilShare, TheShareTextByLanguageAndPlatform) {
  struct Case {
    const char* language;
    bool ios;
    const char* store;
    lib::Text appLink;
    std::string title, text;
  };
  const std::string play = "https://play.example.invalid/store/apps/details?id=com.example.escape";
  // The link depends on more than the store. In the zh-CN rows on Android a web app_link replaces
  // the store link, while a javascript one falls back to the Play page. On iOS the App Store
  // address is used although app_link is set. The samsung row shares the Play page, whereas rate()
  // has an address of its own for that store.
  const Case cases[] = {
      {"en", false, "google", {}, "Example Escape",
       "Try to beat my Highscore in: #Example Escape# for android @ " + play},
      {"en", false, "amazon", {}, "Example Escape",
       "Try to beat my Highscore in: #Example Escape# for android @ "
       "http://amazon.example.invalid/gp/mas/dl/android?p=com.example.escape"},
      {"zh-CN", false, "google", "https://cn.example.invalid/escape", "示例逃脱",
       "小伙伴们, 快来挑战我的战绩吧: #示例逃脱# for android @ https://cn.example.invalid/escape"},
      {"zh-CN", false, "google", "javascript:alert(1)", "示例逃脱",
       "小伙伴们, 快来挑战我的战绩吧: #示例逃脱# for android @ " + play},
      {"zh-CN", true, "google", "https://cn.example.invalid/escape", "示例逃脱",
       "小伙伴们, 快来挑战我的战绩吧: #示例逃脱# for ios @ http://appstore.example.invalid/app/id987?mt=8"},
      {"zh-TW", false, "google", {}, "示例逃脫", "小伙伴們, 快來挑戰我的戰績吧: #示例逃脫# for android @ " + play},
      {"ru", false, "samsung", {}, "Example Escape",
       "Попробуй побить мой рекорд: #Example Escape# for android @ " + play},
      {"it", false, "google", {}, "Example Escape",
       "Prova a battere il mio punteggio più alto in: #Example Escape# for android @ " + play},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.store + (c.ios ? " ios" : ""));
    RatingWorld world(c.language);
    LibConsts::isIOS = c.ios;
    LibConsts::targetAppStore = c.store;
    lib::GameURLs::APPLE_APP_ID = "987";
    world.m().app_link = c.appLink;
    ShareUtil::share_1();
    ASSERT_EQ(world.share().calls().size(), 1u);
    EXPECT_EQ(world.share().calls()[0].function, "shareText");
    // The third argument stays "Share" in each language; only the title and the text are
    // translated.
    EXPECT_EQ(world.share().calls()[0].args, (std::vector<json>{c.title, c.text, "Share"}));
  }
}

TEST(ShareUtilShare, YesShareOnTheSharedDispatcherShares) {
  RatingWorld world;
  ShareUtil::init();
  ShareUtil::init();  // the same listener: one share per event
  // The share is requested by an event, without calling ShareUtil, so it depends on the listener
  // that init() registered.
  lib::Dispatcher::eventDispatcher().dispatchEvent(ShareUtil::YES_SHARE);
  EXPECT_EQ(world.share().calls().size(), 1u);
  EXPECT_EQ(libtest::logCount("share_1"), 1);
}

TEST(RateUtilMilkAne, ThePromptIsMadeWithTextsOfTheLanguage) {
  struct Case {
    const char* language;
    std::vector<json> texts;  // title, message, rate, remind, cancel
  };
  // French has no texts of its own here and gets the English ones. The Chinese rows also use the
  // translated app name as the title, while Russian and Italian keep the English name.
  const Case cases[] = {
      {"en", {"Example Escape", "Like our game? Give us a 5 star review!", "Rate Now", "Ask Me Later", "Don't ask again"}},
      {"fr", {"Example Escape", "Like our game? Give us a 5 star review!", "Rate Now", "Ask Me Later", "Don't ask again"}},
      {"zh-CN", {"示例逃脱", "喜欢我们的游戏吗？请给我们一个五星评价。", "评价", "以后再说", "取消"}},
      {"zh-TW", {"示例逃脫", "喜歡我們的遊戲嗎？請給我們一個五星評價。", "評價", "以後再說", "取消"}},
      {"ru", {"Example Escape", "Как нашей игре? Дайте нам 5-звездочный отзыв!", "скорость", "Напомнить позже", "отменить"}},
      {"it", {"Example Escape", "Ti piace il nostro gioco? Dacci un giudizio a 5 stelle!", "tasso", "Ricorda in seguito",
              "cancellare"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    RatingWorld world(c.language);
    lib::RateUtil_milk_ane::init();
    auto prompt = world.bridges.context(lib::RateUtil_milk_ane::BRIDGE_ID);
    ASSERT_TRUE(prompt);
    // Nine arguments are expected in this order: an empty string, the five texts of the row, then
    // three numbers that are the same for each language.
    std::vector<json> args = {""};
    args.insert(args.end(), c.texts.begin(), c.texts.end());
    args.insert(args.end(), {5, 0, 0});
    ASSERT_EQ(prompt->calls().size(), 1u);
    EXPECT_EQ(prompt->calls()[0].function, "create");
    EXPECT_EQ(prompt->calls()[0].args, args);
  }
}

TEST(RateUtilMilkAne, OneLaunchPerRunAndTheExplicitPromptOnce) {
  AppWorld world;
  auto doc = libtest::Doc::launch(world);  // the root makes the prompt during start-up
  // The cast is unchecked, so it relies on this world registering a RatePromptSim under that
  // bridge id.
  auto prompt = std::static_pointer_cast<lib::sim::RatePromptSim>(world.bridges.context(lib::RateUtil_milk_ane::BRIDGE_ID));
  ASSERT_TRUE(prompt);
  world.stage.activate();
  world.stage.deactivate();
  world.stage.activate();
  // Coming back to the app is not a new launch: two activations in one run still count as one.
  EXPECT_EQ(prompt->launches(), 1);

  EXPECT_TRUE(lib::RateUtil_milk_ane::show());
  EXPECT_EQ(world.openDialogs()[0],
            (std::vector<std::string>{"Example Escape", "Like our game? Give us a 5 star review!", "[Rate Now]",
                                      "[Ask Me Later]", "[Don't ask again]"}));
  world.press("Rate Now");
  EXPECT_TRUE(prompt->rated());
  EXPECT_FALSE(lib::RateUtil_milk_ane::show());  // shown in this run already
  // Clears the once-per-run state, so that the refusal checked below can come only from the
  // rating, not from the earlier show().
  lib::RateUtil_milk_ane::reset();
  lib::RateUtil_milk_ane::init();
  // Fetched again after init(), so that the scripted answer goes to the context now in use.
  prompt = std::static_pointer_cast<lib::sim::RatePromptSim>(world.bridges.context(lib::RateUtil_milk_ane::BRIDGE_ID));
  // Scripts the bridge to answer true when it is asked isRated.
  prompt->on("isRated", {true, {}, 0});
  EXPECT_FALSE(lib::RateUtil_milk_ane::show());  // this version is rated
  EXPECT_EQ(world.dialogCount(), 0);
}

}  // namespace
