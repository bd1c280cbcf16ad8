/*
 * Exercises the library's debugging aids: the Debug trace and type checks, the type test in Util,
 * and the MovieMonitor panel of frame rate, memory and stage figures. Debug and the monitor's
 * memory source are static, so tests that change them hold an AppWorld, which resets both before
 * and after. The monitor is checked by its panel text, either on the stage with the virtual clock
 * running or by direct calls to its frame handler.
 */
#include <gtest/gtest.h>

#include "app_library_world.h"
#include "lib/Debug.h"
#include "lib/MovieMonitor.h"
#include "lib/Util.h"

using lib::Debug;
using lib::json;
using lib::MovieMonitor;
using lib::Util;
using lib::ValueType;
using libtest::AppWorld;

namespace {

TEST(Debug, EveryOutputIsOffByDefault) {
  AppWorld world;
  auto field = std::make_shared<rt::TextField>();
  Debug::trace("REF", "a", 1);
  Debug::traceAll("b");
  EXPECT_TRUE(platform::logRecord().empty());
  EXPECT_EQ(Debug::log, "");
  Debug::debugTextField = field;
  // Collecting and console output are separate switches. With this one on, a trace is added to
  // Debug::log and to the text field, while the console stays silent because DEBUG is still off.
  Debug::enabledLog = true;
  Debug::trace("REF", "a", 1, true);
  EXPECT_EQ(Debug::log, "[REF]a,1,true\n");
  EXPECT_EQ(field->text(), "[REF]a,1,true\n");
  EXPECT_TRUE(platform::logRecord().empty());  // collected, not written to the console
}

TEST(Debug, ChannelsFilterTheConsole) {
  AppWorld world;
  Debug::DEBUG = true;
  Debug::channels = std::vector<std::string>{"REF"};
  Debug::trace("REF", "kept");
  Debug::trace("UI", "dropped");
  // A message without a channel passes the filter, so both it and the REF line are expected, in
  // order.
  Debug::traceAll("no channel");
  EXPECT_EQ(platform::logRecord(), (std::vector<std::string>{"[REF]kept", "no channel"}));
  // The last argument names the properties to print, so "a" is left out.
  Debug::traceObject("REF", {{"a", 1}, {"b", "x"}}, {"b"});
  EXPECT_EQ(platform::logRecord().back(), "[REF][Object b=x]");
}

TEST(Debug, TimeHeaderWithoutLeadingZeros) { EXPECT_EQ(Debug::timeHeader(9, 5, 7, 42), "[9:5:7:42]"); }

TEST(Debug, ErrorAndRestriction) {
  AppWorld world;
  EXPECT_THROW(Debug::error("broken"), std::runtime_error);
  // An empty message counts as no error and does not throw.
  EXPECT_NO_THROW(Debug::error(""));
  const std::optional<std::vector<ValueType>> numbers = std::vector<ValueType>{ValueType::Int, ValueType::Number};
  EXPECT_NO_THROW(Debug::restriction(json(3), numbers));
  // Null passes whatever types are listed.
  EXPECT_NO_THROW(Debug::restriction(json(nullptr), numbers));
  std::string reported;
  // With a handler set, the message goes to it and nothing is thrown. The lambda refers to a local
  // variable, so it must not be called after this test.
  Debug::errorHandler = [&](const std::string& m) { reported = m; };
  Debug::restriction(json("3"), numbers);
  // The text "3" is not converted to a number before the check. The message says that the type
  // must be one of those in the brackets.
  EXPECT_EQ(reported, "类型必须限定为[int,Number]中的一个");
}

TEST(Util, IsIn) {
  using V = std::vector<ValueType>;
  struct Case {
    json value;
    std::optional<V> types;
    bool in;
  };
  // A whole-valued double such as 2.0 counts as Int, and 1.5 does not. Null does not count as
  // Object, and a missing or empty list matches nothing.
  const Case cases[] = {
      {json(1), V{ValueType::Int}, true},         {json(1.5), V{ValueType::Int}, false},
      {json(2.0), V{ValueType::Int}, true},       {json(1.5), V{ValueType::Number}, true},
      {json("a"), V{ValueType::Boolean, ValueType::String}, true},
      {json(true), V{ValueType::Number}, false},  {json::array(), V{ValueType::Array}, true},
      {json::object(), V{ValueType::Array}, false}, {json(nullptr), V{ValueType::Object}, false},
      {json(1), std::nullopt, false},             {json(1), V{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Util::isIn(c.value, c.types), c.in) << c.value.dump();
}

struct MonitorTest : ::testing::Test {
  AppWorld world;
  MonitorTest() {
    // Set in the constructor body, after the world member is built, because the world's
    // constructor clears the memory source. The three byte counts are direct, total and garbage
    // memory: 5, 12.5 and a third of a megabyte.
    MovieMonitor::memorySource = [] { return MovieMonitor::Memory{5 * 1048576.0, 12.5 * 1048576.0, 1048576.0 / 3}; };
  }
  // A line of the panel.
  static std::string line(const MovieMonitor& m, const std::string& label) {
    const std::string& t = m.text();
    // The search is case-sensitive, so "Direct: " does not stop at "Max direct: ". A missing label
    // gives an empty string, and a last line without a newline is taken to the end of the text.
    auto at = t.find(label);
    return at == std::string::npos ? "" : t.substr(at, t.find('\n', at) - at);
  }
};

TEST_F(MonitorTest, TheFirstSampleAfterOneSecondThenEverySecond) {
  auto monitor = std::make_shared<MovieMonitor>();
  world.stage.addChild(monitor);
  // The frame that falls at 1000 ms does not close the period yet; it takes more than a second, so
  // the values are still dashes.
  world.wait(1000);
  EXPECT_EQ(line(*monitor, "FPS: "), "FPS: -");
  EXPECT_EQ(line(*monitor, "Direct: "), "Direct: -");
  world.wait(42);  // the first frame after 1000 ms (24 frames a second)
  EXPECT_EQ(line(*monitor, "FPS: "), "FPS: 24 / 24");
  EXPECT_EQ(line(*monitor, "Direct: "), "Direct: 5.000");
  EXPECT_EQ(line(*monitor, "Max direct: "), "Max direct: 5.000");
  EXPECT_EQ(line(*monitor, "Total: "), "Total: 12.500");
  EXPECT_EQ(line(*monitor, "Garbage: "), "Garbage: 0.333");
  EXPECT_EQ(line(*monitor, "Width: "), "Width: 130 / 960");  // the panel is all the stage holds
  // overlay, screen layer, monitor, its background and text
  EXPECT_EQ(line(*monitor, "Children: "), "Children: 5");
  // 1000 / 24 is about 41.7, which is cut and not rounded up to 42.
  EXPECT_EQ(line(*monitor, "ms per frame: "), "ms per frame: 41");
  EXPECT_NE(monitor->text().find("FPS MONITOR\n"), std::string::npos);
  EXPECT_NE(monitor->text().find("MEMORY MONITOR\n"), std::string::npos);
  EXPECT_NE(monitor->text().find("STAGE MONITOR\n"), std::string::npos);
  monitor->setVisible(false);  // it goes on while hidden
  // Direct memory falls from 5 to 2 megabytes, so the next sample must show the new value while
  // the maximum stays at 5.
  MovieMonitor::memorySource = [] { return MovieMonitor::Memory{2 * 1048576.0, 0, 0}; };
  world.wait(1100);
  EXPECT_EQ(line(*monitor, "Direct: "), "Direct: 2.000");
  EXPECT_EQ(line(*monitor, "Max direct: "), "Max direct: 5.000");
}

TEST_F(MonitorTest, TitlesLabelsAndValuesHaveTheirColours) {
  MovieMonitor monitor;
  const rt::TextField& f = monitor.field();
  EXPECT_EQ(f.fontSize(), 9);
  // Finds the colour in force at the first match of a text: the last run starting at or before it
  // wins, which relies on runs being in ascending order. Before the first run the field's own
  // colour applies.
  auto colourAt = [&](const std::string& part) {
    const std::size_t at = f.text().find(part);
    std::uint32_t colour = f.color();
    for (const auto& run : f.colorRuns())
      if (run.from <= at) colour = run.color;
    return colour;
  };
  for (const char* title : {"FPS MONITOR", "MEMORY MONITOR", "STAGE MONITOR"})
    EXPECT_EQ(colourAt(title), 0xFFAA00u) << title;
  for (const char* label : {"FPS: ", "Minute average: ", "Direct: ", "Garbage: ", "Children: "})
    EXPECT_EQ(colourAt(label), 0xCCCCCCu) << label;
  // The dash just before the "Minute average" line is the value of the FPS line, so this finds a
  // value and not a label.
  EXPECT_EQ(colourAt("-\nMinute"), 0xFFFFFFu) << "a value follows its label on its line";
  EXPECT_EQ(line(monitor, "Children: "), "Children: -");
}

TEST_F(MonitorTest, TheAverageCoversTheLastSixtySamples) {
  MovieMonitor monitor;  // driven by hand: not on the stage
  std::int64_t t = 0;
  auto frameAt = [&](std::int64_t at) {
    world.clock.set(t = at);
    monitor.onEnterFrame();
  };
  // The frame at 1001 closes the first period but is counted in the next one. The first sample is
  // therefore 100, and each later period has that opening frame plus nine more, which makes 10.
  for (int i = 1; i <= 100; ++i) frameAt(i);  // 100 frames in the first period
  frameAt(1001);                              // sample 1: 100
  for (int sample = 2; sample <= 61; ++sample) {
    // Copied because frameAt changes t on every call. The offsets below must all count from the
    // start of the period.
    const std::int64_t last = t;
    for (int i = 1; i <= 9; ++i) frameAt(last + i);
    frameAt(last + 1001);  // 10 frames in each later period
    if (sample == 60) {
      // The average is 690 / 60 = 11.5, shown rounded to 12. One sample later the 100 drops out of
      // the window and sixty samples of 10 remain; an average over all 61 would still be above 11.
      EXPECT_EQ(line(monitor, "Minute average: "), "Minute average: 12");  // (100 + 59 * 10) / 60
    }
  }
  EXPECT_EQ(line(monitor, "Minute average: "), "Minute average: 10");
}

TEST(MovieMonitor, TheRootAddsOneAfterTheSplashOnlyInIosDebugBuilds) {
  struct Case {
    const char* manufacturer;
    bool debug, monitor;
  };
  for (const Case& c : {Case{"iOS", true, true}, Case{"iOS", false, false}, Case{"Android", true, false}}) {
    SCOPED_TRACE(std::string(c.manufacturer) + (c.debug ? " debug" : ""));
    AppWorld world;
    // Set before startUp, so that the start-up sees the platform and the debug setting of this
    // case.
    lib::services().device.manufacturer = c.manufacturer;
    auto doc = std::make_shared<libtest::Doc>();
    libtest::fillSettings(*doc);
    lib::LibConsts::isDebug = c.debug;
    doc->startUp();
    world.stage.addChild(doc);
    // The splash lasts 5000 ms, so no case may have a monitor yet. One more millisecond ends it,
    // and the iOS debug case gets its panel.
    world.wait(4999);
    EXPECT_FALSE(doc->findByName("MovieMonitor"));
    world.wait(1);
    EXPECT_EQ(doc->findByName("MovieMonitor") != nullptr, c.monitor);
  }
}

TEST(MovieMonitor, MegabytesWithThreeDecimals) {
  // A megabyte is 1048576 bytes here, so 1536 * 1024 bytes make 1.500. Zero also keeps its three
  // decimals.
  EXPECT_EQ(MovieMonitor::megabytes(5 * 1048576.0), "5.000");
  EXPECT_EQ(MovieMonitor::megabytes(0), "0.000");
  EXPECT_EQ(MovieMonitor::megabytes(1536 * 1024.0), "1.500");
}

}  // namespace
