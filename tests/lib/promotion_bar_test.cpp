/*
 * Tests the promotion bar from the download of its JSON list to a row of tappable logos on the
 * stage. Fake HTTP answers are registered first, then the bar is made and initialize() is called;
 * advancing the clock delivers the list and after it the logos, and a show call places the
 * container on the document. The tests feed in good, malformed, oversized and deeply nested lists,
 * as well as failing logos, and check which entries survive and where they are placed. The last
 * part covers addresses by device, a show requested too early, and the loader creating the bar by
 * itself.
 */
#include <gtest/gtest.h>

#include "app_library_world.h"
#include "support/small_stack.h"
#include "lib/LibConsts.h"
#include "lib/PromotionAppItem.h"
#include "lib/PromotionConst.h"
#include "lib/PromotionUtil_IOS.h"

using lib::json;
using lib::LibConsts;
using lib::PromotionUtil_IOS;
using libtest::AppWorld;

namespace {

const std::string kServer = "https://config.example.invalid/public/project/";
const std::string kList = kServer + "android/promotion/com.example.escape.json";
// Eight leading PNG bytes and some filler. The tests need no decodable image, since a logo counts
// as loaded with this content.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "logo";

std::string logo(const std::string& id) { return kServer + "logo/" + id + "/72.png"; }

json app(int index, const std::string& id) {
  return {{"index", index}, {"id", id}, {"name_en", "Game " + std::to_string(index)}, {"name_cn", "游戏"}};
}

// An AppWorld with a filled document on its stage, which becomes the container's parent when the
// bar is shown. bar stays null until serve() or the test itself makes it.
struct BarWorld : AppWorld {
  std::shared_ptr<libtest::Doc> doc = std::make_shared<libtest::Doc>();
  std::shared_ptr<PromotionUtil_IOS> bar;
  explicit BarWorld(const std::string& language = "en") : AppWorld(language) {
    libtest::fillSettings(*doc);
    stage.addChild(doc);
  }
  // A copy would share doc and bar with the original through their pointers.
  BarWorld(const BarWorld&) = delete;
  // Serves the list and every logo of it (those in `missing` fail), then makes the bar.
  void serve(const json& list, const std::vector<std::string>& missing = {}) {
    // Answers are registered before initialize(), so they are in place when the bar asks for them.
    fakeHttp.respond(kList, libtest::answer(200, list.dump()));
    // The type checks let a test pass a malformed list: an entry without a text id simply gets no
    // logo answer, instead of making this helper throw.
    if (list.is_object() && list.contains("apps") && list["apps"].is_array())
      for (const json& e : list["apps"])
        if (e.is_object() && e.contains("id") && e["id"].is_string()) {
          const std::string id = e["id"];
          bool fails = std::find(missing.begin(), missing.end(), id) != missing.end();
          fakeHttp.respond(logo(id), libtest::answer(fails ? 404 : 200, kPng));
        }
    bar = std::make_shared<PromotionUtil_IOS>();
    bar->initialize();
  }
  // Dereferences bar, so it may be called only once the bar exists.
  rt::Container& container() { return *bar->container(); }
};

TEST(PromotionBar, ThreeAppsCentredAtTheTop) {
  BarWorld world;
  world.serve({{"apps", {app(2, "com.example.b"), app(1, "com.example.a"), app(3, "com.example.c")}}});
  world.wait(1);
  ASSERT_TRUE(world.bar->loadJsonComplete);
  world.bar->show_topCenter();
  EXPECT_EQ(world.container().parent(), world.doc.get());
  // Centred on a stage 960 wide: three items of 70 make 210, and (960 - 210) / 2 = 375.
  EXPECT_EQ(world.container().x(), 375);
  EXPECT_EQ(world.container().y(), 10);
  ASSERT_TRUE(world.bar->background());
  EXPECT_EQ(world.bar->background()->width(), 210);
  EXPECT_EQ(world.bar->background()->height(), 90);
  EXPECT_EQ(world.bar->background()->y(), -5);
  EXPECT_EQ(world.container().children().front().get(), world.bar->background());
  // Each item at the place of its index, whatever the order of arrival.
  ASSERT_EQ(world.bar->appItemList.size(), 3u);
  for (const auto& item : world.bar->appItemList) {
    SCOPED_TRACE(item->id);
    // Index 1 stands at 0, index 2 at 70 and index 3 at 140.
    EXPECT_EQ(item->x(), (item->index - 1) * 70);
    EXPECT_TRUE(item->loaded);
    EXPECT_EQ(item->logoBytes(), kPng);
    ASSERT_TRUE(item->caption());
    EXPECT_EQ(item->caption()->text(), "Game " + std::to_string(item->index));
    EXPECT_EQ(item->caption()->y(), 66);
    EXPECT_EQ(item->caption()->width(), 67);
  }
  // A tap on a logo opens that app's store page.
  rt::Rect b = world.bar->appItemList[0]->logoHolder()->stageBounds();
  // The bounds are in stage coordinates, as the pointer calls expect; 10 further in on both axes
  // lands inside the logo.
  world.stage.pointerDown({b.x + 10, b.y + 10});
  world.stage.pointerUp({b.x + 10, b.y + 10});
  EXPECT_EQ(world.openedLinks(),
            std::vector<std::string>{"https://play.example.invalid/store/apps/details?id=com.example.b"});

  world.bar->show_topCenter(100);
  EXPECT_EQ(world.container().y(), 100);
  EXPECT_EQ(world.container().x(), 375);  // fixed at the first show
  world.bar->hide();
  EXPECT_FALSE(world.container().parent());
}

TEST(PromotionBar, AListWithoutAppsShowsNothing) {
  for (const char* text : {"{}", "{\"apps\": 3}", "[1, 2]", "not json"}) {
    SCOPED_TRACE(text);
    BarWorld world;
    world.fakeHttp.respond(kList, libtest::answer(200, text));
    world.bar = std::make_shared<PromotionUtil_IOS>();
    world.bar->initialize();
    world.wait(1);
    world.bar->show_topCenter();
    world.bar->show_bottomCenter();
    // Both show calls came after the failed load, and neither may put an empty bar on the stage.
    EXPECT_FALSE(world.bar->loadJsonComplete);
    EXPECT_FALSE(world.container().parent());
    EXPECT_GE(libtest::logCount("updatePromoManifest error"), 1);
  }
}

TEST(PromotionBar, EntriesAreCheckedMemberByMember) {
  BarWorld world;
  // Of these nine entries two pass: the one without an index and the last one. The other seven
  // each break one rule and must cost one logged error without spoiling the rest of the list.
  json apps = json::array({
      {{"id", "com.example.noindex"}, {"name_en", "No index"}},
      {{"index", "2"}, {"id", "com.example.textindex"}},
      {{"index", 0}, {"id", "com.example.zero"}},
      {{"index", 2.5}, {"id", "com.example.half"}},
      {{"index", 2}, {"id", 42}},
      {{"index", 2}, {"id", std::string(200, 'x')}},
      {{"index", 2}, {"id", "com.example.long"}, {"name_en", std::string(65, 'n')}},
      "not an object",
      {{"index", 3}, {"id", "a/b?c d"}},
  });
  world.serve({{"apps", apps}});
  world.wait(1);
  ASSERT_EQ(world.bar->appObjList.size(), 2u);
  EXPECT_EQ(world.bar->appItemList[0]->x(), 0);  // no index: the place of index 1
  // The id is percent-encoded, so its slash and question mark cannot change the structure of the
  // address.
  EXPECT_EQ(world.bar->appItemList[1]->logoUrl, kServer + "logo/a%2Fb%3Fc%20d/72.png");
  EXPECT_EQ(libtest::logCount("updatePromoManifest error entry"), 7);
}

TEST(PromotionBar, TheListIsCapped) {
  BarWorld world;
  json apps = json::array();
  // The modulo keeps each index within 1 to MAX_APPS, so an index out of range cannot be the
  // reason why entries are dropped.
  for (int i = 1; i <= 30; ++i) apps.push_back(app(1 + (i - 1) % lib::PromotionConst::MAX_APPS, "com.example.g" + std::to_string(i)));
  world.serve({{"apps", apps}});
  world.wait(1);
  EXPECT_EQ(world.bar->appObjList.size(), static_cast<std::size_t>(lib::PromotionConst::MAX_APPS));
}

TEST(PromotionBar, LogosThatFailOrAreNoPicturesLeaveTheirPlaceEmpty) {
  BarWorld world;
  // Both answer with status 200, so it is the content that must be refused: one is not a PNG, the
  // other carries 300 KB of filler. They are used by the single items at the end of the test.
  world.fakeHttp.respond(logo("com.example.text"), libtest::answer(200, "<html>"));
  world.fakeHttp.respond(logo("com.example.big"), libtest::answer(200, kPng + std::string(300 * 1024, 'x')));
  world.serve({{"apps", {app(1, "com.example.a"), app(2, "com.example.gone")}}}, {"com.example.gone"});
  world.wait(1);
  world.bar->show_topCenter();
  // Two entries of 70 each, although the second logo answered 404.
  EXPECT_EQ(world.bar->background()->width(), 140);  // every entry counts
  EXPECT_TRUE(world.bar->appItemList[0]->loaded);
  EXPECT_FALSE(world.bar->appItemList[1]->loaded);
  EXPECT_FALSE(world.bar->appItemList[1]->parent());

  for (const char* id : {"com.example.text", "com.example.big"}) {
    // An item also works without a bar: init() starts its download and the wait delivers the
    // answer.
    lib::PromotionAppItem item;
    item.init(app(1, id));
    world.wait(1);
    EXPECT_FALSE(item.loaded) << id;
  }
}

TEST(PromotionBar, CaptionAndLogoByLanguageAndDevice) {
  {
    BarWorld world("zh-CN");
    world.serve({{"apps", {app(1, "com.example.a"), {{"index", 2}, {"id", "com.example.b"}, {"name_en", "B"}}}}});
    world.wait(1);
    EXPECT_EQ(world.bar->appItemList[0]->appName, "游戏");
    // The entry has no name_cn, and the caption stays empty instead of falling back to name_en.
    EXPECT_EQ(world.bar->appItemList[1]->appName, "");
  }
  {
    AppWorld world;
    lib::services().device = platform::DeviceProfile::forPlatform("ios", "en");
    // The model at the end of the string picks the logo size: 114 for the iPad, 72 for the iPhone.
    // With isIOS off, the same iPad string gives 72 again.
    lib::services().device.os = "iPhone OS 7.0 iPad3,4";
    LibConsts::isIOS = true;
    EXPECT_EQ(lib::PromotionAppItem::logoAddress("x"), kServer + "logo/x/114.png");
    lib::services().device.os = "iPhone OS 7.0 iPhone6,1";
    EXPECT_EQ(lib::PromotionAppItem::logoAddress("x"), kServer + "logo/x/72.png");
    lib::GameURLs::APPLE_APP_ID = "123";
    // On iOS the list is filed under APPLE_APP_ID, on Android under the package name, as in kList.
    EXPECT_EQ(PromotionUtil_IOS::listAddress(), kServer + "ios/promotion/123.json");
    LibConsts::isIOS = false;
    lib::services().device.os = "iPhone OS 7.0 iPad3,4";
    EXPECT_EQ(lib::PromotionAppItem::logoAddress("x"), kServer + "logo/x/72.png");
  }
}

TEST(PromotionBar, AShowAskedForBeforeTheListArrivesTakesEffectWhenItDoes) {
  BarWorld world;
  // The last argument delays the answer by 1000 ms, which leaves time to ask for the bar before
  // its list is there.
  world.fakeHttp.respond(kList, libtest::answer(200, json({{"apps", {app(1, "com.example.a")}}}).dump(), 1000));
  world.fakeHttp.respond(logo("com.example.a"), libtest::answer(200, kPng));
  world.bar = std::make_shared<PromotionUtil_IOS>();
  world.bar->initialize();
  world.bar->show_topCenter();
  EXPECT_FALSE(world.container().parent());
  world.wait(1000);
  EXPECT_EQ(world.container().parent(), world.doc.get());
  // One item: (960 - 70) / 2 = 445. The width was unknown when the show was requested, so the
  // place is worked out on arrival.
  EXPECT_EQ(world.container().x(), 445);
}

TEST(PromotionBar, TheLoaderMakesTheBarAfterASuccessfulDownloadWhenAsked) {
  AppWorld world;
  world.fakeHttp.respond(kServer + "android/config/com.example.escape.manifest.json",
                         libtest::answer(200, json({{"promotion_enable", true}}).dump(), 8000));
  world.fakeHttp.respond(kList, libtest::answer(200, json({{"apps", {app(1, "com.example.a")}}}).dump()));
  world.fakeHttp.respond(logo("com.example.a"), libtest::answer(200, kPng));
  auto doc = libtest::Doc::launch(world);
  world.wait(7999);
  EXPECT_FALSE(LibConsts::promotion);
  // Covers the last millisecond of the configuration download and the list request that follows
  // from it.
  world.wait(10);
  ASSERT_TRUE(LibConsts::promotion);
  EXPECT_TRUE(LibConsts::promotion->loadJsonComplete);
  EXPECT_EQ(LibConsts::promotion->container()->parent(), doc.get());  // the splash was gone
}

// An entry nested 32,000 levels deep fits in the size cap; copying it would take far more stack
// than a phone has. The list is refused before anything copies it.
TEST(PromotionBar, AListNestedTooDeepIsRefusedOnAPhoneSizedStack) {
  BarWorld world;
  const std::string deep = std::string(32000, '[') + std::string(32000, ']');
  const std::string text = R"({"apps": [{"index": 1, "id": "com.example.a", "extra": )" + deep + "}]}";
  // Makes sure that the size cap is not what refuses the list: the brackets take 64,000 bytes and
  // the wrapper adds a few more.
  ASSERT_LT(text.size(), static_cast<std::size_t>(lib::PromotionConst::MAX_LIST_BYTES));
  world.fakeHttp.respond(kList, libtest::answer(200, text));
  world.bar = std::make_shared<PromotionUtil_IOS>();
  world.bar->initialize();
  // The answer is delivered and handled inside wait(), so this is the call that has to run on the
  // small stack.
  testsupport::onSmallStack([&] { world.wait(1); });
  EXPECT_FALSE(world.bar->loadJsonComplete);
  EXPECT_TRUE(world.bar->appObjList.empty());
  EXPECT_EQ(libtest::logCount("updatePromoManifest error it nests deeper than 16 levels"), 1);
}

}  // namespace
