// The lock kinds of the room kit: for each, a table of its step rule's edge cases, then the
// lock on a view of a small room: a wrong code keeps the inputs, a new entry shows the
// designed inputs, the right code opens.
#include <gtest/gtest.h>

#include "game/rooms/kit.h"
#include "game/rooms/fake_host.h"

namespace {

using namespace game::rooms;
using kit_test::FakeHost;
using rt::Kind;
using Sounds = std::vector<std::string>;

// Frame 1 leads to the lock view 2 (`s99_open`); `s99_back1` leaves it; 3 is the open view.
class KitLock : public ::testing::Test {
protected:
  KitLock() : host({1, 3, 1}), room(std::make_shared<Room>(host, 99)) {
    host.place(Kind::Button, "s99_open", 1, 1, 20, 20);
    host.place(Kind::Button, "s99_back1", 2, 3, 880, 20);
    host.flags({"ilock_99"});
  }

  // A hotspot of the lock view, the n-th of a grid.
  rt::Placement& hotspot(const std::string& name, int n, Kind kind = Kind::Button) {
    // Ten to a row, 90 apart: n = 12 lands at x 200, y 290. The reference lets the caller set the
    // design (tint, angle, size) that a fresh visit shows.
    return host.place(kind, name, 2, 2, 20 + (n % 10) * 90, 200 + (n / 10) * 90);
  }
  rt::Placement& field(const std::string& name, int n, const std::string& designed) {
    rt::Placement& p = host.place(Kind::Text, name, 2, 2, 20 + n * 90, 100);
    p.design.text = designed;
    return p;
  }

  // Tests place their hotspots and add their lock first, since install() ties the tables together
  // and the host then starts on frame 1. The list is taken by value because the back button is
  // added to it. A failed ASSERT leaves only this helper, not the test that called it. Reading
  // sounds() empties the log, so the last line drops what the way in played.
  void start(std::vector<std::string> hotspots) {
    hotspots.push_back("s99_back1");
    room->views({{.frame = 1, .hotspots = {"s99_open"}}, {.frame = 2, .hotspots = hotspots},
                 {.frame = 3, .hotspots = {"s99_back1"}}});
    room->navs({{.handler = "f99_open", .to = {{{}, 2}}}});
    room->backs({{.handler = "f99_back1", .to = {{{}, 1}}}});
    room->install();
    host.start();
    host.tap("s99_open");
    ASSERT_EQ(host.frame(), 2);
    host.sounds();
  }
  void reenter() {
    host.tap("s99_back1");
    host.tap("s99_open");
    ASSERT_EQ(host.frame(), 2);
    host.sounds();
  }
  void taps(const std::string& name, int times) {
    for (int i = 0; i < times; ++i) host.tap(name);
  }
  std::string text(const std::string& name) { return host.find<rt::TextField>(name)->text(); }
  double rotation(const std::string& name) { return host.find(name)->rotation(); }
  // Reading the log covers just what came after the last read, so a test either clears it before
  // the final tap or lists the earlier taps' sounds too.
  void expectOpened(const Sounds& sounds) {
    EXPECT_TRUE(host.flag("ilock_99"));
    EXPECT_EQ(host.frame(), 3);
    EXPECT_EQ(host.sounds(), sounds);
  }

  static Outcome opens() { return {.flag = "ilock_99", .sounds = {"sndOpenbox"}, .frame = 3}; }

  FakeHost host;
  std::shared_ptr<Room> room;
};

TEST_F(KitLock, DigitWheel) {
  // The wrap belongs to 9 itself: "10" goes on to "11" instead of being cut to one digit. Text
  // that is not a number counts as 0, so "" and "x" step to "1".
  const std::pair<const char*, const char*> rule[] = {
      {"0", "1"}, {"8", "9"}, {"9", "0"}, {"", "1"}, {"x", "1"}, {"10", "11"}};
  for (auto [in, out] : rule) EXPECT_EQ(nextDigit(in), out) << "from \"" << in << "\"";

  for (int i = 1; i <= 3; ++i) hotspot("s99_lock" + std::to_string(i), i);
  hotspot("s99_enter1", 0);
  field("locktxt1_99", 1, "9");
  field("locktxt2_99", 2, "0");
  field("locktxt3_99", 3, "5");
  // Steps and fields pair up by position, and the fields joined in that order must equal one of
  // the codes. From the designed 9 0 5, one tap on wheel 1 wraps to 005, which fits neither; one
  // tap on wheel 3 gives 906. No failure outcome is given, so a miss plays the lock's own
  // sndClosed.
  room->lock(DigitLock{.view = 2,
                       .steps = {"f99_lock1", "f99_lock2", "f99_lock3"},
                       .fields = {"locktxt1_99", "locktxt2_99", "locktxt3_99"},
                       .stepSound = "sndClick",
                       .enter = "f99_enter1",
                       .codes = {"016", "906"},
                       .success = opens()});
  start({"s99_lock1", "s99_lock2", "s99_lock3", "s99_enter1"});

  host.tap("s99_lock1");
  EXPECT_EQ(text("locktxt1_99"), "0");
  host.tap("s99_enter1");
  EXPECT_EQ(host.sounds(), (Sounds{"sndClick", "sndClosed"}));
  EXPECT_EQ(host.frame(), 2);
  EXPECT_FALSE(host.flag("ilock_99"));
  EXPECT_EQ(text("locktxt1_99"), "0") << "a wrong code keeps the inputs";

  reenter();
  EXPECT_EQ(text("locktxt1_99") + text("locktxt2_99") + text("locktxt3_99"), "905") << "designed again";
  host.tap("s99_lock3");  // 9 0 6: the second code
  host.tap("s99_enter1");
  expectOpened({"sndClick", "sndOpenbox"});
}

TEST_F(KitLock, LetterWheel) {
  const std::string cycle = "ABCRSTUV";
  // The step follows the place in the cycle, not the alphabet, hence C to R. Whatever is not
  // exactly one letter of the cycle, including a lower-case letter or two letters together, starts
  // again at the first.
  const std::pair<const char*, const char*> rule[] = {
      {"A", "B"}, {"C", "R"}, {"V", "A"}, {"D", "A"}, {"", "A"}, {"AB", "A"}, {"a", "A"}};
  for (auto [in, out] : rule) EXPECT_EQ(nextLetter(in, cycle), out) << "from \"" << in << "\"";

  for (int i = 1; i <= 3; ++i) hotspot("s99_pass" + std::to_string(i), i);
  hotspot("s99_enter1", 0);
  field("locktxt1_99", 1, "V");
  field("locktxt2_99", 2, "Q");
  field("locktxt3_99", 3, "");
  // The designed Q and the empty field lie outside the cycle and stay as they are until tapped:
  // after one tap on the first wheel the joined text is AQ, two letters against the code AAB. The
  // enter sound comes before the result's sound, on a miss and on success alike.
  room->lock(LetterLock{.view = 2,
                        .steps = {"f99_pass1", "f99_pass2", "f99_pass3"},
                        .fields = {"locktxt1_99", "locktxt2_99", "locktxt3_99"},
                        .cycle = cycle,
                        .stepSound = "sndBeep",
                        .enter = "f99_enter1",
                        .enterSound = "sndBeep",
                        .code = "AAB",
                        .success = opens()});
  start({"s99_pass1", "s99_pass2", "s99_pass3", "s99_enter1"});

  host.tap("s99_pass1");
  host.tap("s99_enter1");
  EXPECT_EQ(host.sounds(), (Sounds{"sndBeep", "sndBeep", "sndClosed"}));
  EXPECT_EQ(text("locktxt1_99") + text("locktxt2_99") + text("locktxt3_99"), "AQ");

  reenter();
  EXPECT_EQ(text("locktxt1_99") + text("locktxt2_99") + text("locktxt3_99"), "VQ");
  host.tap("s99_pass1");     // V -> A: the last gives the first
  host.tap("s99_pass2");     // Q -> A: outside the cycle
  taps("s99_pass3", 2);      // "" -> A -> B
  host.sounds();
  host.tap("s99_enter1");
  expectOpened({"sndBeep", "sndOpenbox"});
}

TEST_F(KitLock, LetterWheelSetOnEntry) {
  field("sptxt1_99", 1, "Z");
  hotspot("s99_txt1", 1);
  hotspot("s99_enter3", 0);
  // The start letter replaces the designed Z on entry, so two taps go A, D, G. A failure outcome
  // of its own takes the place of the usual sndClosed.
  room->lock(LetterLock{.view = 2,
                        .steps = {"f99_txt1"},
                        .fields = {"sptxt1_99"},
                        .cycle = "ADGMRSWZ",
                        .start = "A",
                        .stepSound = "sndLock",
                        .enter = "f99_enter3",
                        .enterSound = "sndLock",
                        .code = "G",
                        .success = opens(),
                        .failure = {.sounds = {"sndBeep"}}});
  start({"s99_txt1", "s99_enter3"});
  EXPECT_EQ(text("sptxt1_99"), "A");
  host.tap("s99_enter3");
  EXPECT_EQ(host.sounds(), (Sounds{"sndLock", "sndBeep"}));
  taps("s99_txt1", 2);
  host.sounds();
  host.tap("s99_enter3");
  expectOpened({"sndLock", "sndOpenbox"});
}

TEST_F(KitLock, TintCircle) {
  const std::vector<std::uint32_t> cycle = {0xFF0000, 0x4B0082, 0x3300CC, 0x66FF33, 0xFFCC00,
                                            0xFF6699, 0x006600, 0xFF8C00, 0x33FFFF};
  const std::pair<std::optional<std::uint32_t>, std::uint32_t> rule[] = {
      {0xFF0000, 0x4B0082}, {0xFF8C00, 0x33FFFF}, {0x33FFFF, 0xFF0000}, {0x123456, 0xFF0000}, {std::nullopt, 0xFF0000}};
  for (auto [in, out] : rule) EXPECT_EQ(nextTint(in, cycle), out);

  hotspot("s99_cirpuz1", 1).design.tint = 0x33FFFF;
  hotspot("s99_cirpuz2", 2);
  hotspot("s99_cirpuz3", 3).design.tint = 0x123456;
  hotspot("s99_enter2", 0);
  // One step handler serves the three circles and moves the one that was tapped. Their designs
  // cover the ways into the cycle: circle 1 holds its last colour, circle 2 has no tint, circle 3
  // a foreign one. One tap brings each to 0xFF0000, and a second tap on circle 3 gives the
  // 0x4B0082 the code wants. No step sound is set, so the sndLock heard below is the default.
  room->lock(TintLock{.view = 2,
                      .step = "f99_cirpuz",
                      .circles = {"s99_cirpuz1", "s99_cirpuz2", "s99_cirpuz3"},
                      .cycle = cycle,
                      .enter = "f99_enter2",
                      .code = {0xFF0000, 0xFF0000, 0x4B0082},
                      .success = opens()});
  start({"s99_cirpuz1", "s99_cirpuz2", "s99_cirpuz3", "s99_enter2"});
  auto tints = [&] {
    std::vector<std::optional<std::uint32_t>> out;
    for (const char* c : {"s99_cirpuz1", "s99_cirpuz2", "s99_cirpuz3"}) out.push_back(host.find(c)->tint());
    return out;
  };
  const auto designed = tints();

  host.tap("s99_cirpuz1");
  host.tap("s99_enter2");
  EXPECT_EQ(host.sounds(), (Sounds{"sndLock", "sndClosed"}));
  EXPECT_EQ(host.find("s99_cirpuz1")->tint(), 0xFF0000u);

  reenter();
  EXPECT_EQ(tints(), designed);
  host.tap("s99_cirpuz1");
  host.tap("s99_cirpuz2");
  taps("s99_cirpuz3", 2);
  host.sounds();
  host.tap("s99_enter2");
  expectOpened({"sndOpenbox"});
}

TEST_F(KitLock, Keypad) {
  struct Case {
    const char* display;
    char digit;
    const char* after;
    bool appended;
  };
  // Three digits fill the display. "Wrong!" is longer than that but gives way to the new digit,
  // otherwise a miss would block the keys until a reset.
  const Case rule[] = {{"", '1', "1", true}, {"12", '3', "123", true}, {"123", '4', "123", false}, {"Wrong!", '5', "5", true}};
  for (const Case& c : rule) {
    KeypadPress r = pressKey(c.display, c.digit);
    EXPECT_EQ(r.display, c.after);
    EXPECT_EQ(r.appended, c.appended);
  }

  for (int d = 0; d <= 9; ++d) hotspot("s99_no" + std::to_string(d), d + 10);
  hotspot("s99_reset", 1);
  hotspot("s99_enter1", 0);
  field("s99_numtxt", 5, "");
  // The ten digit keys share the handler name f99_no, and the key tapped decides the digit. The
  // code is text like the display, so the leading 0 of 042 is typed as well. A miss shows kWrong
  // instead of playing sndClosed.
  room->lock(KeypadLock{.view = 2, .display = "s99_numtxt", .keys = "f99_no", .reset = "f99_reset",
                        .enter = "f99_enter1", .code = "042", .success = opens()});
  std::vector<std::string> keys = {"s99_reset", "s99_enter1"};
  for (int d = 0; d <= 9; ++d) keys.push_back("s99_no" + std::to_string(d));
  start(keys);

  for (const char* k : {"s99_no1", "s99_no2", "s99_no3", "s99_no4"}) host.tap(k);
  EXPECT_EQ(text("s99_numtxt"), "123");
  EXPECT_EQ(host.sounds(), Sounds(4, "sndBeep")) << "every press beeps, the fourth too";
  host.tap("s99_enter1");
  EXPECT_EQ(text("s99_numtxt"), kWrong);
  EXPECT_EQ(host.sounds(), Sounds{"sndBeepreset"});
  // The message itself is now the display's text; entering it must count as one more wrong code
  // and leave the message standing.
  host.tap("s99_enter1");  // "Wrong!" again
  EXPECT_EQ(text("s99_numtxt"), kWrong);
  using Runs = std::vector<rt::TextField::ColorRun>;
  auto runs = [&] { return host.find<rt::TextField>("s99_numtxt")->colorRuns(); };
  EXPECT_EQ(runs(), (Runs{{0, kWrongColour}})) << "in a colour of its own";
  host.tap("s99_no5");
  EXPECT_EQ(text("s99_numtxt"), "5") << "the next digit shows alone";
  EXPECT_EQ(runs(), Runs{}) << "in the display's own colour";
  host.tap("s99_reset");
  EXPECT_EQ(text("s99_numtxt"), "");
  host.tap("s99_no7");

  reenter();
  EXPECT_EQ(text("s99_numtxt"), "");
  for (const char* k : {"s99_no0", "s99_no4", "s99_no2"}) host.tap(k);
  host.sounds();
  host.tap("s99_enter1");
  expectOpened({"sndBeepreset", "sndOpenbox"});
}

// One room's keys beep only when a digit goes in: its own hook, not an option of every keypad.
TEST_F(KitLock, KeypadHookSeesWhatEachPressDid) {
  for (int d = 0; d <= 9; ++d) hotspot("s99_no" + std::to_string(d), d + 10);
  hotspot("s99_reset", 1);
  hotspot("s99_enter1", 0);
  field("s99_numtxt", 5, "");
  std::vector<KeypadPress> presses;
  // The hook gets the result of each press, including one that added nothing: with the keypad's
  // own beep off, 1, 2 and 3 beep through the hook and 4 does not. The hook holds references to
  // presses and host, and runs within the taps below, while both are alive.
  room->lock(KeypadLock{.view = 2, .display = "s99_numtxt", .keys = "f99_no", .reset = "f99_reset",
                        .enter = "f99_enter1", .code = "042", .stepSound = "", .success = opens(),
                        .onKey = [&](const KeypadPress& p) {
                          presses.push_back(p);
                          if (p.appended) host.play("sndBeep");
                        }});
  std::vector<std::string> keys = {"s99_reset", "s99_enter1"};
  for (int d = 0; d <= 9; ++d) keys.push_back("s99_no" + std::to_string(d));
  start(keys);
  for (const char* k : {"s99_no1", "s99_no2", "s99_no3", "s99_no4"}) host.tap(k);
  EXPECT_EQ(host.sounds(), Sounds(3, "sndBeep")) << "the press on a full display is silent";
  ASSERT_EQ(presses.size(), 4u);
  EXPECT_EQ(presses[3].display, "123");
  EXPECT_FALSE(presses[3].appended);
}

TEST_F(KitLock, SwitchClip) {
  const std::tuple<int, int, int> rule[] = {{0, 6, 1}, {4, 6, 5}, {5, 6, 0}, {2, 3, 0}, {6, 7, 0}};
  for (auto [in, k, out] : rule) EXPECT_EQ(nextSwitch(in, k), out) << in << " of " << k;

  host.library().define("kit_switch").frameCount = 3;
  host.numbers({"is1_99", "is2_99"});
  for (int i = 1; i <= 2; ++i) {
    hotspot("s99_swmr" + std::to_string(i), i);
    hotspot("s99_mirmc" + std::to_string(i), i + 10, Kind::Clip).design.symbol = "kit_switch";
  }
  hotspot("s99_enter2", 0);
  // Entry i of steps, counters and clips belongs to the same switch. A clip shows its counter plus
  // one, since frames start at 1, so three states need the symbol's three frames. The code is
  // compared with the counters: 2 and 1 means two taps on the first switch and one on the second.
  room->lock(SwitchLock{.view = 2, .steps = {"f99_swmr1", "f99_swmr2"}, .counters = {"is1_99", "is2_99"},
                        .clips = {"s99_mirmc1", "s99_mirmc2"}, .k = 3, .stepSound = "sndClick",
                        .enter = "f99_enter2", .code = {2, 1}, .success = opens()});
  start({"s99_swmr1", "s99_swmr2", "s99_enter2"});
  auto clip = [&](const char* n) { return host.find<rt::Clip>(n)->currentFrame(); };

  taps("s99_swmr1", 2);
  EXPECT_EQ(host.number("is1_99"), 2);
  EXPECT_EQ(clip("s99_mirmc1"), 3);
  host.tap("s99_swmr1");  // at k - 1: back to 0 and frame 1
  EXPECT_EQ(host.number("is1_99"), 0);
  EXPECT_EQ(clip("s99_mirmc1"), 1);
  taps("s99_swmr1", 2);
  host.sounds();
  host.tap("s99_enter2");
  EXPECT_EQ(host.sounds(), Sounds{"sndClosed"});
  EXPECT_EQ(host.number("is1_99"), 2);
  EXPECT_EQ(clip("s99_mirmc1"), 3);

  // The counters are fields of the host and outlast the view, so the lock must reset them on
  // entry; otherwise the first switch would still stand at the 2 left by the last visit.
  reenter();
  EXPECT_EQ(host.number("is1_99"), 0) << "the view sets its counters to 0";
  EXPECT_EQ(clip("s99_mirmc1"), 1);
  taps("s99_swmr1", 2);
  host.tap("s99_swmr2");
  host.sounds();
  host.tap("s99_enter2");
  expectOpened({"sndOpenbox"});
}

TEST_F(KitLock, Rotation) {
  // Angles stay above -180 and go up to 180 inclusive: 180 + 30 = 210 reads -150, and a half turn
  // from 0 reads 180, not -180. A code's angles must be written in this range, or they could not
  // match.
  const std::tuple<double, double, double> rule[] = {
      {150, 30, 180}, {180, 30, -150}, {135, 45, 180}, {-90, 90, 0}, {180, 90, -90}, {0, 180, 180}, {-150, 330, 180}};
  for (auto [from, step, to] : rule) EXPECT_EQ(turn(from, step), to) << from << " + " << step;

  // Far apart: a turned pointer sweeps round its corner.
  hotspot("s99_ptr1", 2).design.rotation = 150;
  hotspot("s99_ptr2", 4).design.rotation = 180;
  hotspot("s99_ptr3", 6);
  hotspot("s99_enter1", 0);
  // Each pointer has its own list of accepted angles. After one tap pointer 1 stands right at 180
  // and pointer 3 is right at 0, but pointer 2 is still at 180 instead of -150, so the first try
  // fails.
  room->lock(RotationLock{.view = 2, .steps = {"f99_ptr"}, .pointers = {"s99_ptr1", "s99_ptr2", "s99_ptr3"},
                          .step = 30, .stepSound = "sndClick", .enter = "f99_enter1",
                          .code = {{180}, {-150}, {0, 180}}, .success = opens()});
  start({"s99_ptr1", "s99_ptr2", "s99_ptr3", "s99_enter1"});

  host.tap("s99_ptr1");
  EXPECT_EQ(rotation("s99_ptr1"), 180);
  host.tap("s99_enter1");
  EXPECT_EQ(host.sounds(), (Sounds{"sndClick", "sndClosed"}));
  EXPECT_EQ(rotation("s99_ptr1"), 180) << "a wrong code keeps the angles";

  reenter();
  EXPECT_EQ(rotation("s99_ptr1"), 150);
  host.tap("s99_ptr1");
  host.tap("s99_ptr2");
  EXPECT_EQ(rotation("s99_ptr2"), -150) << "180 + 30";
  taps("s99_ptr3", 6);  // a half turn: 180, the other angle of the pair
  EXPECT_EQ(rotation("s99_ptr3"), 180);
  host.sounds();
  host.tap("s99_enter1");
  expectOpened({"sndOpenbox"});
}

TEST_F(KitLock, ClockHandsTestedOnEveryTurn) {
  hotspot("s99_ptr1", 2);
  hotspot("s99_ptr2", 5);
  // Without an enter handler the code is tested after each turn, so a tap plays its step sound and
  // then either sndClosed or the success sounds. start gives one angle per pointer.
  room->lock(RotationLock{.view = 2, .steps = {"f99_ptr"}, .pointers = {"s99_ptr1", "s99_ptr2"}, .step = 30,
                          .stepSound = "sndClick", .code = {{-150}, {-90}}, .start = {-60, 60},
                          .success = {.flag = "ilock_99", .sounds = {"sndLock"}, .frame = 3}});
  start({"s99_ptr1", "s99_ptr2"});
  EXPECT_EQ(rotation("s99_ptr1"), -60) << "set on entry";
  EXPECT_EQ(rotation("s99_ptr2"), 60);

  host.tap("s99_ptr1");
  EXPECT_EQ(host.sounds(), (Sounds{"sndClick", "sndClosed"})) << "a miss answers at once";
  reenter();
  EXPECT_EQ(rotation("s99_ptr1"), -60);
  taps("s99_ptr1", 9);  // -60 + 270 reads -150
  // 60 + 180 = 240 reads -120, one step short of -90, with pointer 1 already right.
  taps("s99_ptr2", 6);
  EXPECT_EQ(host.frame(), 2);
  host.sounds();
  host.tap("s99_ptr2");  // 60 + 210 reads -90: the tap that completes the code opens
  expectOpened({"sndClick", "sndLock"});
}

TEST_F(KitLock, BarHeights) {
  // Plain units: at 100 or more back to 4, else up by 57.5, so 61.5 -> 119 -> 4 -> 61.5.
  const std::pair<double, double> rule[] = {{61.5, 119}, {119, 4}, {4, 61.5}, {100, 4}, {99.9, 157.4}};
  // The limit is tested before the step, not after: 99.9 is still below 100 and grows to 157.4.
  // Such sums are not exact in binary, hence the comparison that allows for rounding.
  for (auto [in, out] : rule) EXPECT_DOUBLE_EQ(nextBar(in, 100, 57.5, 4), out) << in;

  for (int i = 1; i <= 2; ++i) {
    hotspot("s99_lock" + std::to_string(i), i);
    hotspot("s99_push" + std::to_string(i), i + 10, Kind::Picture).design.h = 20;
  }
  hotspot("s99_enter1", 0);
  // The designed height of 20 gives way to the start height. At 61.5 bar 2 already passes its test
  // of at least 60; bar 1 has to drop to 4 to be at most 5, which takes two taps by way of 119.
  room->lock(BarLock{.view = 2, .steps = {"f99_lock1", "f99_lock2"}, .bars = {"s99_push1", "s99_push2"},
                     .stepSound = "sndBeep", .limit = 100, .add = 57.5, .reset = 4, .start = 61.5,
                     .enter = "f99_enter1", .code = {{BarTest::AtMost, 5}, {BarTest::AtLeast, 60}},
                     .success = opens()});
  start({"s99_lock1", "s99_lock2", "s99_enter1"});
  auto height = [&](const char* n) { return host.find(n)->height(); };
  EXPECT_EQ(height("s99_push1"), 61.5) << "set on entry";

  host.tap("s99_lock1");
  host.tap("s99_enter1");
  EXPECT_EQ(host.sounds(), (Sounds{"sndBeep", "sndClosed"}));
  EXPECT_EQ(height("s99_push1"), 119);

  reenter();
  EXPECT_EQ(height("s99_push1"), 61.5);
  taps("s99_lock1", 2);  // 119, then back to 4
  EXPECT_EQ(height("s99_push1"), 4);
  host.sounds();
  host.tap("s99_enter1");
  expectOpened({"sndOpenbox"});
}

TEST_F(KitLock, BarWidthsInFifths) {
  // In fifths of w: below four fifths up by one fifth, else back to one fifth.
  const std::pair<double, double> rule[] = {{40, 80}, {120, 160}, {160, 40}};
  for (auto [in, out] : rule) EXPECT_EQ(nextBar(in, 160, 40, 40), out) << in;

  host.numbers({"w_99"});
  for (int i = 1; i <= 3; ++i) hotspot("s99_bar" + std::to_string(i), i).design.w = 200.7;
  hotspot("s99_enter1", 0);
  // limit, add, reset and start are counted in fifths of the number in w_99, which is measured
  // from bar 1 on entry: 200 / 5 = 40 per unit. The code's 1, 2 and 4 thus mean widths of 40, 80
  // and 160. Cutting 200.7 to 200 first keeps these whole, so that a test for an exact width can
  // work.
  room->lock(BarLock{.view = 2, .steps = {"f99_bars"}, .bars = {"s99_bar1", "s99_bar2", "s99_bar3"},
                     .width = true, .stepSound = "sndBeep", .base = "w_99", .per = 5, .limit = 4, .add = 1,
                     .reset = 1, .measure = true, .start = 1, .enter = "f99_enter1",
                     .code = {{BarTest::Exactly, 1}, {BarTest::Exactly, 2}, {BarTest::Exactly, 4}},
                     .success = opens()});
  start({"s99_bar1", "s99_bar2", "s99_bar3", "s99_enter1"});
  auto width = [&](const char* n) { return host.find(n)->width(); };
  EXPECT_EQ(host.number("w_99"), 200) << "bar 1's width, cut to a whole number";
  EXPECT_EQ(width("s99_bar3"), 40);

  taps("s99_bar3", 4);  // 80, 120, 160, then back to 40
  EXPECT_EQ(width("s99_bar3"), 40);
  host.tap("s99_bar2");
  host.sounds();
  host.tap("s99_enter1");
  EXPECT_EQ(host.sounds(), Sounds{"sndClosed"});

  // Bar 1 was narrowed to 40 on the first visit. The new measure has to see its designed width
  // again: taken from 40, a fifth would be 8.
  reenter();
  EXPECT_EQ(width("s99_bar2"), 40);
  host.tap("s99_bar2");
  taps("s99_bar3", 3);
  host.sounds();
  host.tap("s99_enter1");
  expectOpened({"sndOpenbox"});
}

}  // namespace
