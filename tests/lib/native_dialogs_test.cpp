/*
 * Exercises the native alert boxes: the quit question raised by the Back key, the link between a
 * pressed button and its action, and the case where no alert service is present. Each test builds
 * a fresh AppWorld, triggers a box by a key press or a direct library call, compares openDialogs()
 * with the expected texts, then answers through press() and looks at the effects. The key tests
 * launch a document and let time pass first; the others need no document.
 */
#include <gtest/gtest.h>

#include "app_library_world.h"
#include "lib/AneUtil.h"
#include "lib/KeyboardManager.h"
#include "lib/LibConsts.h"
#include "lib/MovieMonitor.h"
#include "lib/MyDialogForIosAndAndroid.h"

using lib::LibConsts;
using libtest::AppWorld;
using libtest::Doc;

namespace {

// The shape openDialogs() reports: title, message, then each button label in brackets. press()
// takes the label without them.
const std::vector<std::string> kQuitDialog = {"Quit Game", "Are you sure you want quit the game?", "[More Games]",
                                              "[Yes]", "[No]"};

struct BackKeyTest : ::testing::Test {
  AppWorld world;
  std::shared_ptr<Doc> doc = Doc::launch(world);
  // The key presses come 5000 ms after launch, the time the splash lasts in root_test.cpp.
  BackKeyTest() { world.wait(5000); }
};

TEST_F(BackKeyTest, TheBackKeyOpensOneQuitDialogInsteadOfLeaving) {
  EXPECT_TRUE(world.stage.keyDown(rt::Key::Back));  // default prevented: the app stays
  EXPECT_EQ(libtest::logCount("onKeyDown"), 1);
  ASSERT_EQ(world.dialogCount(), 1);
  EXPECT_EQ(world.openDialogs()[0], kQuitDialog);
  // One quit dialog at a time: presses while it shows change nothing (and hold nothing).
  for (int i = 0; i < 10000; ++i) world.stage.keyDown(rt::Key::Back);
  EXPECT_EQ(world.dialogCount(), 1);
  ASSERT_TRUE(world.press("No"));
  EXPECT_EQ(world.dialogCount(), 0);
}

TEST_F(BackKeyTest, TheQuitDialogsChoices) {
  struct Case {
    const char* button;
    bool quits;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"No", false, {}},
      {"More Games", false, {"https://play.example.invalid/store/apps/details?id=com.example.escape2"}},
      {"Yes", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // One world serves all three cases, so the flag is cleared before each.
    world.quit = false;
    world.stage.keyDown(rt::Key::Back);
    ASSERT_TRUE(world.press(c.button));
    EXPECT_EQ(world.dialogCount(), 0);
    EXPECT_EQ(world.quit, c.quits);
    EXPECT_EQ(world.openedLinks(), c.opened);
    // The log is not cleared between cases, so the count grows by one per answer: "Yes" at index 2
    // expects 3.
    EXPECT_EQ(libtest::logCount("MyDialogForIosAndAndroid answer"), static_cast<int>(&c - cases) + 1);
  }
}

TEST_F(BackKeyTest, OtherKeysDoNothingAndTheMenuKeyOnlyInDebugBuilds) {
  EXPECT_FALSE(world.stage.keyDown(rt::Key::Other));
  EXPECT_FALSE(world.stage.keyDown(rt::Key::Menu));
  EXPECT_EQ(world.dialogCount(), 0);
  EXPECT_FALSE(lib::KeyboardManager::getInstance().mm);

  // The flag takes effect at the key press, with no restart: the same key did nothing a moment
  // ago.
  LibConsts::isDebug = true;
  world.stage.keyDown(rt::Key::Menu);
  auto monitor = lib::KeyboardManager::getInstance().mm;
  ASSERT_TRUE(monitor);
  EXPECT_TRUE(monitor->visible());
  // below only the dialog overlay and the screen layer of the ads
  auto top = world.stage.children()[world.stage.children().size() - 3];
  EXPECT_EQ(top, monitor);
  world.stage.keyDown(rt::Key::Menu);
  EXPECT_FALSE(monitor->visible());
  EXPECT_TRUE(monitor->onStage());
  world.stage.keyDown(rt::Key::Menu);
  EXPECT_TRUE(monitor->visible());
  EXPECT_EQ(lib::KeyboardManager::getInstance().mm, monitor);  // made once
}

TEST(AneUtil, TheQuitDialogIsEnglishInEveryLanguage) {
  for (const char* language : {"zh-CN", "ru"}) {
    AppWorld world(language);
    lib::AneUtil::exitGame();
    EXPECT_EQ(world.openDialogs(), std::vector<std::vector<std::string>>{kQuitDialog}) << language;
  }
}

TEST(MyDialogForIosAndAndroid, TheIndexPicksTheAction) {
  AppWorld world;
  // Three labels, two actions of which the second is empty.
  const std::pair<const char*, int> cases[] = {{"a", 1}, {"b", 0}, {"c", 0}};
  for (auto [label, runs] : cases) {
    SCOPED_TRACE(label);
    int ran = 0;
    lib::MyDialogForIosAndAndroid::getInstance().showAlert("T", "M", {"a", "b", "c"}, {[&] { ++ran; }, {}});
    EXPECT_EQ(world.openDialogs()[0], (std::vector<std::string>{"T", "M", "[a]", "[b]", "[c]"}));
    ASSERT_TRUE(world.press(label));
    // "a" at index 0 runs the first action, "b" at index 1 meets an empty function, and "c" at
    // index 2 lies past the end of the actions. All three must still close the box.
    EXPECT_EQ(ran, runs);
    EXPECT_EQ(world.dialogCount(), 0);
  }
  EXPECT_EQ(libtest::logCount("MyDialogForIosAndAndroid answer"), 3);  // every answer is logged
}

TEST(AneUtil, ShowDialogPutsTheFourthLabelFirst) {
  AppWorld world;
  std::string ran;
  lib::AneUtil::showDialog("T", "M", "third", "fourth", [&] { ran += "fifth"; }, [&] { ran += "sixth"; });
  EXPECT_EQ(world.openDialogs()[0], (std::vector<std::string>{"T", "M", "[fourth]", "[third]"}));
  world.press("fourth");
  // The strings name argument positions. The sixth argument belongs to the fourth label, so label
  // and action change places together.
  EXPECT_EQ(ran, "sixth");
}

TEST(MyDialogForIosAndAndroid, WithoutNativeAlertsNothingOpens) {
  AppWorld world;
  lib::services().dialogs = nullptr;
  lib::AneUtil::exitGame();
  EXPECT_EQ(libtest::logCount("MyDialogForIosAndAndroid isSupported false"), 1);
  EXPECT_EQ(world.dialogCount(), 0);
}

}  // namespace
