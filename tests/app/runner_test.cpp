// The headless runner in this process, playing the built-in test document and small fixtures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/test_document.h"
#include "helpers.h"
#include "platform/log.h"

using apptest::Played;
using apptest::runScript;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

const game::DocumentFactory kTest = app::makeTestDocument;

TEST(Runner, PlaysEveryCommandOnTheTestDocument) {
  apptest::TempDir dir;
  // The waits of 999 and 1 near the end pin the bell to the millisecond: still false after 999 ms
  // of waiting, true at 1000. The shot goes into the temporary directory so that its bytes can be
  // checked afterwards.
  const std::string script = R"(# the whole test document, with every command
wait 10
expect frame 1
expect frame start
expect closeup 1
expect visible next_btn
expect hidden secret_btn
# placed on another frame: hidden, not unknown
expect hidden lamp
expect text title Test room
expect text next_btn Next
expect alpha title 1
expect flag paused false
expect value taps 0

tap next_btn
expect frame room
expect value taps 1
expect value last_tap next_btn
expect sound click
expect log next 1
tap lamp_switch
expect flag lamp_on true
expect visible lamp_glow
tap note_btn
expect closeup 2
expect text closeup_note The code is 42
key back
expect closeup 1
expect frame room
key menu
expect value menu_presses 1
deactivate
expect flag paused true
activate
expect flag paused false
tap leave_btn
expect visible dialog_button2
tap-text Stay
expect frame room
expect hidden dialog_button2
tap leave_btn
tap-text Leave
expect frame end
expect text title Well done
expect store escape_test finished true
wait 999
expect flag bell false
wait 1
expect flag bell true
expect sound bell
set store progress level2 true
expect store progress level2 true
set store progress name "Ann Lee"
expect store progress name "Ann Lee"
tap-at 5 5
shot )" + dir.file("shot.png") + R"(
state
)";
  Played r = runScript(script, kTest);
  EXPECT_EQ(r.status, 0);
  // The two lines are the JSON that state prints and the closing count. This is an ASSERT because
  // both are indexed below.
  ASSERT_EQ(r.out.size(), 2u) << r.last();
  auto state = nlohmann::json::parse(r.out[0]);
  EXPECT_EQ(state["frame"], 3);
  EXPECT_EQ(state["label"], "end");
  EXPECT_EQ(state["closeup"], 1);
  // The whole object is compared, so a new field in the test document breaks this line. paused is
  // not among the fields, although expect flag can read it.
  EXPECT_EQ(state["fields"], (nlohmann::json{{"taps", 1}, {"lamp_on", true}, {"bell", true}, {"menu_presses", 1},
                                             {"last_tap", "leave_btn"}}));
  // Successful waits, taps and other actions are not counted, so 36 is the number of expect lines
  // in the script and changes with them.
  EXPECT_EQ(r.out[1], "36 passed, 0 failed");
  std::ifstream png(dir.file("shot.png"), std::ios::binary);
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the comparison
  // from sig + 1. If the file is missing, the zeros stay and the comparison fails.
  char sig[4] = {};
  png.read(sig, 4);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST(Runner, StateListsVisibleNamedObjectsWithTheirLook) {
  Played r = runScript("tap next_btn\nstate\n", kTest);
  auto state = nlohmann::json::parse(r.out.at(0));
  // Objects sharing a name overwrite one another here, which is fine for the names looked up
  // below. Absence is tested with count, since operator[] would insert an empty entry.
  std::map<std::string, nlohmann::json> byName;
  for (const auto& o : state["objects"]) byName[o["name"]] = o;
  EXPECT_FALSE(byName.count("secret_btn"));  // hidden
  EXPECT_FALSE(byName.count("closeup"));
  EXPECT_EQ(byName["leave_btn"]["tint"], "99CC99");
  EXPECT_EQ(byName["leave_btn"]["text"], "Leave");
  EXPECT_EQ(byName["leave_btn"]["bounds"], (nlohmann::json{600, 200, 100, 60}));
  EXPECT_EQ(byName["note_btn"]["rotation"], 10);
  EXPECT_EQ(byName["lamp"]["kind"], "clip");
  EXPECT_EQ(byName["lamp"]["frame"], 1);
  EXPECT_EQ(byName["title"]["text"], "Test room");
  // lamp_on and bell are missing, not false: a field the document has not set yet is not listed.
  EXPECT_EQ(state["fields"], (nlohmann::json{{"taps", 1}, {"last_tap", "next_btn"}}));
}

struct FailCase {
  const char* line;
  const char* message;  // after "line 2: failed: "
};

TEST(Runner, FailedExpectationsSayWhatWasExpectedAndFoundAndTheRunGoesOn) {
  // Several rows keep near misses apart. A number is not taken for a flag, even 0 for false, and a
  // name that does not exist is not accepted as hidden, so a misspelt name in a script cannot pass
  // unnoticed.
  const FailCase cases[] = {
      {"expect frame 2", "expect frame 2: expected 2, found 1 (\"start\")"},
      {"expect frame room", "expected 2 (\"room\"), found 1 (\"start\")"},
      {"expect frame attic", "expected frame \"attic\", found 1 (\"start\"); the document has no such label"},
      {"expect closeup 2", "expected 2, found 1"},
      {"expect flag paused true", "expected true, found false"},
      {"expect flag taps true", "expected true, found 0 (not a flag)"},
      {"expect flag nothing false", "expected false, found no field nothing"},
      {"expect value taps 3", "expected 3, found 0"},
      {"expect value taps three", "expected three, found 0"},
      {"expect value last_tap next_btn", "expected next_btn, found \"\""},
      {"expect visible secret_btn", "expected visible, found hidden"},
      {"expect visible nobody", "expected visible, found no object of that name"},
      {"expect hidden next_btn", "expected hidden, found visible at (800, 520, 120 x 80)"},
      {"expect hidden nobody", "expected hidden, found no object of that name in the game"},
      {"expect text title Test", "expected \"Test\", found \"Test room\""},
      {"expect text backdrop x", "found backdrop (picture), which shows no text"},
      {"expect alpha title 0.5", "expected 0.5, found 1"},
      {"expect alpha nobody 1", "found no object of that name"},
      {"expect store escape_test finished true", "expected true, found nothing stored"},
      {"expect sound click", "expected click, found no sound played"},
      {"expect log no such line", "expected a log line with \"no such line\""},
  };
  for (const auto& c : cases) {
    // The leading wait puts the tested line at number 2. The trailing expectation holds, so "1
    // passed, 1 failed" proves that the run went on after the failure.
    Played r = runScript(std::string("wait 1\n") + c.line + "\nexpect frame 1\n", kTest);
    EXPECT_EQ(r.status, 1) << c.line;
    EXPECT_THAT(r.out, ElementsAre(StartsWith(std::string("line 2: failed: ") + c.line + ": "), "1 passed, 1 failed"))
        << c.line;
    EXPECT_THAT(r.out.at(0), HasSubstr(c.message)) << c.line;
  }
}

TEST(Runner, ExpectSoundSeesOnlyWhatPlayedSinceTheLastOne) {
  Played r = runScript("tap next_btn\nexpect sound click\nexpect sound click\n", kTest);
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, ElementsAre(HasSubstr("line 3: failed"), "1 passed, 1 failed"));
}

TEST(Runner, ScriptErrorsStopWithTheLineNumberAndStatus2) {
  // These lines are malformed, unlike the failed expectations above, which are well formed but
  // untrue. The time limit is tried one millisecond past a day and at the largest signed 64-bit
  // number, which must meet the same refusal and not overflow into a short or negative wait.
  const FailCase cases[] = {
      {"jump 3", "unknown command \"jump\""},
      {"expect colour x", "unknown expectation \"colour\""},
      {"wait", "usage: wait MS"},
      {"wait soon", "the time must be a whole number, found \"soon\""},
      {"wait -5", "the time must not be negative"},
      {"wait 86400001", "the time must not be longer than a day (86400000 ms)"},
      {"wait 9223372036854775807", "the time must not be longer than a day"},
      {"tap a b", "usage: tap NAME"},
      {"tap-at 10", "usage: tap-at X Y"},
      {"tap-at 10 y", "Y must be a number"},
      {"tap-text", "usage: tap-text TEXT"},
      {"key home", "usage: key back|menu"},
      {"activate now", "usage: activate"},
      {"set store progress level2", "usage: set store STORE KEY JSON"},
      {"set store progress level2 {oops", "expected a JSON value"},
      {"set store progress level2 [1, 2]", "expected a JSON value"},
      {"set progress level2 true", "usage: set store STORE KEY JSON"},
      {"expect frame", "usage: expect frame N|LABEL"},
      {"expect closeup one", "the close-up frame must be a whole number"},
      {"expect flag paused yes", "usage: expect flag NAME true|false"},
      {"expect alpha title half", "the alpha must be a number"},
      {"expect store a b", "usage: expect store STORE KEY JSON"},
      {"state now", "usage: state"},
      {"shot", "usage: shot FILE"},
      // Bytes that are not UTF-8 mean nothing, in a name, a text or a log line.
      {"expect log \xb7x", "the line is not UTF-8 text"},
      {"expect text title \xff", "the line is not UTF-8 text"},
      {"tap next_btn\xc3", "the line is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    // The empty line counts, which makes the bad line number 3. The output must be that single
    // error: no closing count appears, although the first expectation had passed, and the last
    // line is not played.
    Played r = runScript(std::string("expect frame 1\n\n") + c.line + "\nexpect frame 1\n", kTest);
    EXPECT_EQ(r.status, 2) << c.line;
    EXPECT_THAT(r.out, ElementsAre(StartsWith(std::string("line 3: ") + c.message))) << c.line;
  }
}

TEST(Runner, NumbersAtTheEdgesOfADoubleAreNumbers) {
  // These are the smallest positive double, the smallest normal one, another subnormal and a
  // negative zero. Conversion functions such as strtod may report a range error for subnormals, so
  // a parser that treats that report as bad input would refuse valid coordinates.
  Played r = runScript("tap-at 4.9e-324 2.2250738585072014e-308\ntap-at 1e-320 -0\nexpect frame 1\n", kTest);
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, ElementsAre("1 passed, 0 failed"));
}

TEST(Runner, InteractiveModeAnswersEveryLine) {
  // Seven lines give seven answers plus the closing count. Comments, empty lines and expectations
  // that hold are answered with ok, a failure with its message, and state with its JSON in place
  // of ok. A program driving the runner can therefore read one answer for each line it sends.
  Played r = runScript("wait 10\n# a comment\n\nexpect frame 2\nstate\ntap next_btn\nexpect frame 2\n", kTest, true);
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.out.size(), 8u);
  EXPECT_EQ(r.out[0], "ok");
  EXPECT_EQ(r.out[1], "ok");
  EXPECT_EQ(r.out[2], "ok");
  EXPECT_EQ(r.out[3], "line 4: failed: expect frame 2: expected 2, found 1 (\"start\")");
  EXPECT_EQ(nlohmann::json::parse(r.out[4])["frame"], 1);
  EXPECT_EQ(r.out[5], "ok");
  EXPECT_EQ(r.out[6], "ok");
  EXPECT_EQ(r.out[7], "1 passed, 1 failed");
}

TEST(Runner, BackKeyLeftToItsDefaultQuits) {
  // On the room frame the document handles back and returns to frame 1. There the second press is
  // left unhandled and becomes a quit request, which shows up as a quit key in the state. The
  // script is still played to its end after that.
  Played r = runScript("tap next_btn\nkey back\nexpect frame 1\nstate\nkey back\nstate\n", kTest);
  ASSERT_EQ(r.out.size(), 3u);
  EXPECT_FALSE(nlohmann::json::parse(r.out[0]).contains("quit"));  // the document took the first one
  EXPECT_EQ(nlohmann::json::parse(r.out[1])["quit"], true);
}

// A button under a sticker, a hidden one, a plain picture and a clip holding a button.
const char* kTaps = R"({
  "symbols": {"box_mc": {"placements": [
    {"name": "box_art", "w": 200, "h": 200, "fill": "888888"},
    {"kind": "button", "name": "lid", "x": 50, "y": 50, "w": 100, "h": 100}]}},
  "timeline": {"placements": [
    {"kind": "button", "name": "under_btn", "frame": 1, "x": 100, "y": 100, "w": 80, "h": 80},
    {"name": "sticker", "frame": 1, "x": 120, "y": 120, "w": 40, "h": 40, "fill": "FF0000"},
    {"kind": "button", "name": "ghost_btn", "frame": 1, "x": 300, "y": 100, "w": 80, "h": 80, "visible": false},
    {"name": "plain", "frame": 1, "x": 400, "y": 400, "w": 100, "h": 100, "fill": "00FF00"},
    {"kind": "clip", "name": "box", "frame": 1, "x": 600, "y": 100, "symbol": "box_mc"},
    {"kind": "button", "name": "twin", "frame": 1, "x": 300, "y": 300, "w": 60, "h": 60},
    {"kind": "button", "name": "twin", "frame": 1, "x": 300, "y": 500, "w": 60, "h": 60, "visible": false},
    {"kind": "button", "name": "buried_btn", "frame": 1, "x": 100, "y": 300, "w": 60, "h": 60},
    {"name": "cover", "frame": 1, "x": 90, "y": 290, "w": 80, "h": 80, "fill": "0000FF"},
    {"kind": "button", "name": "needle", "frame": 1, "x": 700, "y": 400, "w": 120, "h": 8, "rotation": 60},
    {"kind": "button", "name": "hub", "frame": 1, "x": 706, "y": 434, "w": 40, "h": 40},
    {"kind": "button", "name": "edge_btn", "frame": 1, "x": 920, "y": 560, "w": 120, "h": 80},
    {"name": "edge_cover", "frame": 1, "x": 910, "y": 550, "w": 90, "h": 100, "fill": "0000FF"}
  ]}})";

// Counts the clicks each named button of the fixture gets, in a field of its name.
void countClicks(apptest::FixtureDocument& d) {
  // The buttons are gathered first and given their listeners afterwards.
  std::vector<rt::DisplayObject*> all;
  // The walk goes down into containers, so lid inside box gets a counter like the buttons placed
  // directly on the timeline. It is a std::function because a plain lambda cannot call itself by
  // name.
  std::function<void(rt::DisplayObject&)> walk = [&](rt::DisplayObject& o) {
    if (o.kind() == rt::Kind::Button) all.push_back(&o);
    if (auto* c = dynamic_cast<rt::Container*>(&o))
      for (const auto& k : c->children()) walk(*k);
  };
  walk(d.timeline());
  for (auto* o : all) {
    std::string name = o->name();
    // The name is copied into the listener, which outlives this loop, while d is held by reference
    // and must live as long as its buttons. Both twins share one counter. The right side of the
    // assignment is evaluated first, so count sees whether the field exists before operator[] can
    // create it.
    o->addEventListener(rt::EventType::CLICK, "count", [&d, name](rt::Event&) {
      d.values[name] = d.values.count(name) ? d.values[name].get<int>() + 1 : 1;
    });
  }
}

TEST(Runner, TapGoesThroughHitTestingAndRefusesWhatItCannotReach) {
  // The middle of box is (700, 200), which lies on lid, and a hit on a child counts as reaching
  // its parent. Tapping box and then lid therefore clicks lid twice. Of the two twins, the tap
  // must pick the visible one.
  Played ok = runScript("tap box\ntap lid\ntap twin\nexpect value lid 2\nexpect value twin 1\n", apptest::fixture(kTaps, countClicks));
  EXPECT_EQ(ok.status, 0) << ok.out.at(0);

  // buried_btn spans 100 to 160 by 300 to 360, entirely under cover, which spans 90 to 170 by 290
  // to 370. edge_btn runs from x 920 to 1040 and edge_cover from 910 to 1000, leaving a free strip
  // from 1000 to 1040. The object reported as taking the tap is root, since a plain picture does
  // not take one itself.
  const FailCase cases[] = {
      {"tap ghost_btn", "expected a visible object named ghost_btn, found it hidden"},
      {"tap nobody", "expected a visible object named nobody, found none"},
      {"tap plain", "expected plain to take a tap at (450, 450) or anywhere else on it, found root (clip) takes it "
                    "there, and no point of it takes one"},
      {"tap buried_btn", "expected buried_btn to take a tap at (130, 330) or anywhere else on it, found root (clip) "
                         "takes it there, and no point of it takes one"},
      // What is left of it uncovered lies off the stage, out of a player's reach.
      {"tap edge_btn", "expected edge_btn to take a tap at (980, 600) or anywhere else on it, found root (clip) "
                       "takes it there, and no point of it takes one"},
  };
  for (const auto& c : cases) {
    // A failed tap ends the script: the lines after it are not played.
    Played r = runScript(std::string("wait 1\n") + c.line + "\nexpect frame 2\n", apptest::fixture(kTaps, countClicks));
    EXPECT_EQ(r.status, 1) << c.line;
    // Had the script gone on, the untrue expect frame 2 would have made it two failures.
    EXPECT_THAT(r.out, ElementsAre(std::string("line 2: failed: ") + c.line + ": " + c.message, "0 passed, 1 failed"));
  }
  Played covered = runScript("tap buried_btn\n", apptest::fixture(kTaps, countClicks), true);
  EXPECT_THAT(covered.out, ElementsAre(HasSubstr("failed"), "0 passed, 1 failed"));
}

// Another object over an object's centre (a sticker on a button, a hub over a turned needle)
// does not hide the rest of it: the tap lands on a part of it that it takes, as a player's
// would, and reaches it alone.
TEST(Runner, TapLandsOnAFreePartOfAnObjectWhoseCentreIsCovered) {
  // The middle of under_btn, (140, 140), is under sticker, which spans 120 to 160 both ways.
  // Turned 60 degrees about (700, 400), the needle has its middle near (726.5, 454), inside hub,
  // which spans 706 to 746 by 434 to 474. A tap at either middle would miss its button.
  Played r = runScript("tap under_btn\ntap needle\nexpect value under_btn 1\nexpect value needle 1\n"
                       "expect value hub 0\n",
                       apptest::fixture(kTaps, [](apptest::FixtureDocument& d) {
                         // countClicks creates a field at the first click, so without this start
                         // value the expectation that hub has 0 would find no field.
                         d.values["hub"] = 0;
                         countClicks(d);
                       }));
  EXPECT_EQ(r.status, 0) << r.out.at(0);
  EXPECT_THAT(r.out, ElementsAre("3 passed, 0 failed"));
}

TEST(Runner, TapTextFindsOnlyVisibleDialogButtons) {
  Played none = runScript("tap-text Leave\n", kTest);
  EXPECT_THAT(none.out, ElementsAre("line 1: failed: tap-text Leave: expected a dialog button \"Leave\", found no dialog",
                                    "0 passed, 1 failed"));
  Played wrong = runScript("tap next_btn\ntap leave_btn\ntap-text Go\n", kTest);
  // The message lists the buttons that are there, so a script's author can see the right wording.
  EXPECT_THAT(wrong.out.at(0), HasSubstr("expected a dialog button \"Go\", found \"Leave\", \"Stay\""));
  // The dialog is modal: nothing under it takes a tap.
  Played modal = runScript("tap next_btn\ntap leave_btn\ntap next_btn\n", kTest);
  // Naming dialog as the taker shows that next_btn was found and visible, and that the dialog
  // alone stood in the way.
  EXPECT_THAT(modal.out.at(0), HasSubstr("found dialog (container) takes it"));
}

TEST(Runner, StoresSurviveTheRunWithADataDir) {
  apptest::TempDir data;
  // The false is the interactive switch, spelled out to reach the list of extra options after it.
  // A boolean and a fraction are stored, so the second run also shows that values keep their type.
  Played first = runScript("set store progress level2 true\nset store progress best 12.5\n", kTest, false,
                        {"--data-dir", data.path});
  EXPECT_EQ(first.status, 0);
  // The unset level3 guards against a store that answers true to anything.
  Played second = runScript("expect store progress level2 true\nexpect store progress best 12.5\n"
                         "expect store progress level3 true\n",
                         kTest, false, {"--data-dir", data.path});
  EXPECT_THAT(second.out, ElementsAre(HasSubstr("line 3: failed: expect store progress level3 true: expected true, "
                                                "found nothing stored"),
                                      "2 passed, 1 failed"));
  // Without one, nothing outlives the run.
  runScript("set store progress level2 true\n", kTest);
  // The directory above still holds level2 as true, so this failure also shows that a run without
  // --data-dir does not read it.
  Played memory = runScript("expect store progress level2 true\n", kTest);
  EXPECT_EQ(memory.status, 1);
}

TEST(Runner, ShotThatCannotBeWrittenFailsAndGoesOn) {
  // An unwritable picture counts as a failure, yet the script continues, unlike after a failed
  // tap.
  Played r = runScript("shot /nonexistent-dir/x.png\nexpect frame 1\n", kTest);
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, ElementsAre(HasSubstr("line 1: failed: shot /nonexistent-dir/x.png"), "1 passed, 1 failed"));
}

TEST(Runner, DocumentThatCannotStartIsAnError) {
  // The return type is written out because the body only throws: it would be deduced as void,
  // which does not fit the factory type. Failing to start shares status 2 with script errors and
  // also prints no count.
  Played r = runScript("wait 1\n", [](const std::string&) -> std::unique_ptr<game::Document> {
    throw rt::ContentError("room.json: /timeline: broken");
  });
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.out, ElementsAre("the game could not start: room.json: /timeline: broken"));
}

// Runs fn with the process's standard output going to a file; returns what was written.
std::string captureStdout(const std::function<void()>& fn) {
  apptest::TempDir dir;
  // Text still buffered from earlier output would otherwise end up in the file.
  std::fflush(stdout);
  // Keeps the real standard output open under another descriptor while 1 points at the file.
  int saved = ::dup(1);
  FILE* f = std::fopen(dir.file("out").c_str(), "w");
  ::dup2(::fileno(f), 1);
  fn();
  // This flush has to come before descriptor 1 is switched back, or the captured text would go to
  // the real output.
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
  std::fclose(f);
  std::ifstream in(dir.file("out"));
  // The empty braces make a default iterator, which marks the end of the stream.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Runner, LogLinesReachStandardOutputOnlyWhenVerbose) {
  // The line is logged while the fixture is set up. expect log must find it in both runs, since
  // the record is kept whether or not lines are echoed.
  auto logs = [](apptest::FixtureDocument&) { platform::logLine("Traced Log:\tfixture up"); };
  for (bool verbose : {false, true}) {
    Played r;
    std::string printed = captureStdout([&] {
      r = runScript("expect log fixture up\n", apptest::fixture(kTaps, logs), false,
                    verbose ? std::vector<std::string>{"--verbose"} : std::vector<std::string>{});
    });
    EXPECT_EQ(r.status, 0);
    // Comparing with verbose checks both directions: printed with the option, absent without it.
    EXPECT_EQ(printed.find("fixture up") != std::string::npos, verbose);
  }
  // The echo switch is shared by the whole process, so it is left on for the tests that follow.
  platform::setLogEcho(true);
}

// A loopback server that answers one request, slowly.
class SlowServer {
public:
  // Once the constructor returns, a client can connect even if the thread has not reached accept
  // yet, because a listening socket queues the connection.
  explicit SlowServer(std::string body) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing leaves the port at 0, which asks the system for a free one; getsockname then reads
    // back which it gave.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), len);
    ::listen(fd_, 1);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    // body is captured by copy, as the parameter is gone once the constructor ends.
    thread_ = std::thread([this, body] {
      int c = ::accept(fd_, nullptr, nullptr);
      // Reached when the server is destroyed without having had a request.
      if (c < 0) return;
      char buf[2048];
      (void)::recv(c, buf, sizeof buf, 0);
      // The delay keeps the reply from being there at once, so a wait that moved only the virtual
      // clock would miss it.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body;
      (void)::send(c, reply.data(), reply.size(), 0);
      ::close(c);
    });
  }
  // The order matters. On Linux the shutdown wakes a thread still blocked in accept, so that join
  // can return, and the descriptor is closed after the thread has stopped using it.
  ~SlowServer() {
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
  }
  int port = 0;

private:
  int fd_ = -1;
  std::thread thread_;
};

TEST(Runner, WaitsGiveRealTransfersTimeWithAConfigBase) {
  SlowServer server("{\"ok\":1}");
  auto fetches = [](apptest::FixtureDocument& d) {
    // With an empty text to start from, a reply that never comes is reported as a wrong value and
    // not as a missing field.
    d.values["body"] = "";
    lib::services().http->get(lib::services().configBase + "/config.json", {},
                              [&d](const platform::HttpResult& r) { d.values["body"] = r.body; });
  };
  // The 2000 ms leave ample room for the server's 200 ms delay. The reply is stored as text, so
  // the script compares it character by character with the body sent.
  Played r = runScript("wait 2000\nexpect value body {\"ok\":1}\n", apptest::fixture(kTaps, fetches), false,
                       {"--config-base", "http://127.0.0.1:" + std::to_string(server.port)});
  EXPECT_EQ(r.status, 0) << r.out.at(0);
}

}  // namespace
