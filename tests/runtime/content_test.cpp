/*
 * Feeds JSON text to the content loader and to the checks that run on what it has loaded. Loading
 * turns symbols and the document into timelines, adding each file to those before it, and throws
 * an error that names the file and the path inside it. Nesting is checked once all files are in,
 * since a cycle may run through several. The content check then goes through the frames and
 * returns a list of messages, empty when the content is sound.
 */
#include "runtime/content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/stage.h"
#include "support/small_stack.h"

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Each add() loads one more file into the same library and document, as the game's content is
// spread over several files. Text that is not JSON at all throws from the parser, before the
// loader sees it.
struct Loaded {
  rt::Library library;
  rt::TimelineDef document;
  void add(const std::string& text, const std::string& source = "test.json") {
    rt::loadContent(json::parse(text), source, library, document);
  }
};

// Frames count from 1. The document's "room" label is on frame 2, where both the note and the dial
// appear; the dial's knob exists only on frame 2 of its symbol, and "open" is frame 3.
const char* kRoom = R"({
  "symbols": {
    "dial_mc": {
      "frames": 3,
      "labels": {"open": 3},
      "placements": [
        {"kind": "picture", "name": "dial_face", "w": 100, "h": 100, "fill": "C0FFEE", "ellipse": true},
        {"kind": "button", "name": "dial_knob", "frame": 2, "x": 30, "y": 30, "w": 40, "h": 40,
         "rotation": 270, "tint": "00ff80", "label": "Turn"}
      ]
    }
  },
  "timeline": {
    "frames": 4,
    "labels": {"room": 2},
    "placements": [
      {"name": "bg", "span": [1, 4], "w": 960, "h": 640, "art": "s01/wall", "mouseEnabled": false},
      {"kind": "text", "name": "note", "frame": 2, "x": 10, "y": 20, "w": 200, "h": 40, "text": "hello",
       "fontSize": 30, "color": "112233", "bold": true, "align": "center", "alpha": 0.5},
      {"kind": "clip", "name": "dial", "span": [2, 3], "x": 400, "y": 300, "symbol": "dial_mc", "visible": false}
    ]
  }
})";

TEST(ContentLoad, ReadsSymbolsAndDocumentIntoTimelines) {
  Loaded c;
  c.add(kRoom);
  const rt::TimelineDef* dial = c.library.find("dial_mc");
  ASSERT_NE(dial, nullptr);
  EXPECT_EQ(dial->frameCount, 3);
  EXPECT_EQ(dial->frameOfLabel("open"), 3);
  ASSERT_EQ(dial->placements.size(), 2u);
  // A symbol's placement without a span lives on all its frames.
  EXPECT_EQ(dial->placements[0].from, 1);
  EXPECT_EQ(dial->placements[0].to, 3);
  EXPECT_TRUE(dial->placements[0].design.ellipse);
  EXPECT_EQ(dial->placements[0].design.fill, 0xC0FFEEu);
  const rt::ObjectSpec& knob = dial->placements[1].design;
  EXPECT_EQ(knob.kind, rt::Kind::Button);
  EXPECT_EQ(dial->placements[1].from, 2);
  EXPECT_EQ(dial->placements[1].to, 2);
  // Rotations are normalised on loading: 270 becomes 270 - 360 = -90.
  EXPECT_EQ(knob.rotation, -90);
  EXPECT_EQ(knob.tint, 0x00FF80u);
  // A button's "label" key ends up in the spec's caption.
  EXPECT_EQ(knob.caption, "Turn");

  EXPECT_EQ(c.document.frameCount, 4);
  EXPECT_EQ(c.document.frameOfLabel("room"), 2);
  ASSERT_EQ(c.document.placements.size(), 3u);
  EXPECT_EQ(c.document.placements[0].design.art, "s01/wall");
  EXPECT_FALSE(c.document.placements[0].design.mouseEnabled);
  const rt::ObjectSpec& note = c.document.placements[1].design;
  EXPECT_EQ(note.kind, rt::Kind::Text);
  EXPECT_FALSE(note.mouseEnabled);  // texts let taps through unless told otherwise
  EXPECT_EQ(note.text, "hello");
  EXPECT_EQ(note.color, 0x112233u);
  EXPECT_EQ(note.align, rt::Align::Center);
  EXPECT_DOUBLE_EQ(note.alpha, 0.5);
  EXPECT_FALSE(c.document.placements[2].design.visible);
  EXPECT_EQ(c.document.placements[2].design.symbol, "dial_mc");
}

TEST(ContentLoad, LoadedTimelinesPlayInTheRuntime) {
  Loaded c;
  c.add(kRoom);
  // The clip is given a pointer to the library, so c has to outlive doc; being declared first, it
  // is destroyed last.
  auto doc = std::make_shared<rt::Clip>(std::make_shared<rt::TimelineDef>(c.document), &c.library);
  doc->start();
  doc->gotoAndStop("room");
  // Found by name although it is invisible: hiding an object does not take it off the timeline.
  auto* dial = doc->child<rt::Clip>("dial");
  ASSERT_NE(dial, nullptr);
  EXPECT_FALSE(dial->visible());
  EXPECT_EQ(dial->currentFrame(), 1);
  dial->gotoAndStop("open");
  // "open" is frame 3, and the knob lives on frame 2 alone, so it is gone here and appears when
  // the clip steps back to 2.
  EXPECT_EQ(dial->getChildByName("dial_knob"), nullptr);
  dial->gotoAndStop(2);
  auto* knob = dial->child<rt::SimpleButton>("dial_knob");
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->label, "Turn");
  EXPECT_EQ(knob->tint(), 0x00FF80u);
}

// The frame count is the larger of the two, not the sum or the last: 10 and 5 give 10. A label may
// be repeated if it names the same frame, and placements keep the order of the files.
TEST(ContentLoad, FilesAddToOneDocumentTimeline) {
  Loaded c;
  c.add(R"({"timeline": {"frames": 10, "labels": {"a": 1}, "placements": [{"name": "x", "frame": 1}]}})");
  c.add(R"({"timeline": {"frames": 5, "labels": {"b": 5, "a": 1}, "placements": [{"name": "y", "frame": 5}]}})");
  EXPECT_EQ(c.document.frameCount, 10);
  EXPECT_EQ(c.document.frameOfLabel("a"), 1);
  EXPECT_EQ(c.document.frameOfLabel("b"), 5);
  ASSERT_EQ(c.document.placements.size(), 2u);
  EXPECT_EQ(c.document.placements[1].design.name, "y");
}

// Used by two tests: for loading, data is a whole file; for the content check, it is a fragment
// that room() splices into its document.
struct BadCase {
  const char* data;
  const char* message;  // expected in the error, after "bad.json: "
};

TEST(ContentLoad, BadDataNamesFileAndPath) {
  // Paths are JSON pointers: array elements go by index from 0, and a slash inside a key is
  // written ~1, so the key "a/b" shows up as a~1b.
  const BadCase cases[] = {
      {R"([])", "/: expected an object"},
      {R"({"rooms": {}})", "/rooms: unknown key"},
      {R"({"timeline": {"placements": [{"frame": 1, "tint": "red"}]}})",
       "/timeline/placements/0/tint: expected a colour \"RRGGBB\", found \"red\""},
      {R"({"timeline": {"placements": [{"frame": 1, "kind": "sprite"}]}})", "/timeline/placements/0/kind: expected"},
      {R"({"timeline": {"placements": [{"name": "a"}]}})", "/timeline/placements/0: a placement on the document"},
      {R"({"timeline": {"placements": [{"frame": 0}]}})", "/timeline/placements/0/frame: expected a frame number"},
      {R"({"timeline": {"placements": [{"span": [5, 2]}]}})", "/timeline/placements/0/span: the last frame comes"},
      {R"({"timeline": {"placements": [{"frame": 1, "span": [1, 2]}]}})", "/timeline/placements/0/span: give either \"frame\" or \"span\""},
      {R"({"timeline": {"placements": [{"frame": 1, "kind": "clip"}]}})", "/timeline/placements/0: a clip needs"},
      {R"({"timeline": {"placements": [{"frame": 1, "text": "hi"}]}})",
       "/timeline/placements/0/text: not a key of a picture"},
      {R"({"timeline": {"placements": [{"frame": 1, "alpha": 2}]}})", "/timeline/placements/0/alpha: alpha lies"},
      {R"({"timeline": {"placements": [{"frame": 1, "w": -3}]}})", "/timeline/placements/0/w: a width cannot"},
      {R"({"timeline": {"placements": [{"frame": 1, "x": "10"}]}})", "/timeline/placements/0/x: expected a number"},
      {R"({"timeline": {"placements": [{"frame": 1, "colour": "000000"}]}})", "/timeline/placements/0/colour: unknown key"},
      {R"({"timeline": {"labels": {"a": 2}}})", "/timeline/labels/a: label \"a\" already names frame 1"},
      {R"({"symbols": {"s": {"frames": 2, "placements": [{"span": [1, 3]}]}}})",
       "/symbols/s/placements/0: span 1-3 is past the last frame 2"},
      {R"({"symbols": {"s": {"frames": 2, "labels": {"end": 3}}}})", "/symbols/s/labels/end: frame 3 is past"},
      {R"({"symbols": {"known": {}}})", "/symbols/known: symbol \"known\" is defined twice"},
      {R"({"symbols": {"a/b": {"frames": "2"}}})", "/symbols/a~1b/frames: expected a frame number"},
  };
  for (const auto& bad : cases) {
    Loaded c;
    // A sound file comes first, since some faults exist only against it: "known" is defined a
    // second time, and label "a" already names frame 1, so 2 contradicts it.
    c.add(R"({"symbols": {"known": {}}, "timeline": {"frames": 3, "labels": {"a": 1}}})");
    try {
      c.add(bad.data, "bad.json");
      ADD_FAILURE() << "no error for " << bad.data;
    } catch (const rt::ContentError& e) {
      EXPECT_THAT(e.what(), HasSubstr(std::string("bad.json: ") + bad.message)) << bad.data;
    }
    // A bad file changes nothing.
    EXPECT_EQ(c.library.symbols().size(), 1u) << bad.data;
    EXPECT_TRUE(c.document.placements.empty()) << bad.data;
    EXPECT_EQ(c.document.frameOfLabel("a"), 1) << bad.data;
  }
}

// Symbols that place clips of each other in a cycle would make clips without end, and clips
// nested too deep would run out of stack: refused, once every file is in, in one line that
// names the symbols.
TEST(ContentLoad, PlacementCyclesAndDeepNestingAreRefusedNamingTheSymbols) {
  // extra goes inside the object after the symbol, so it has to begin with a comma.
  auto clip = [](const std::string& symbol, const std::string& extra = "") {
    return R"({"kind": "clip", "symbol": ")" + symbol + "\"" + extra + "}";
  };
  auto symbol = [](const std::string& name, const std::vector<std::string>& placements, int frames = 1) {
    std::string list;
    for (const auto& p : placements) list += (list.empty() ? "" : ", ") + p;
    return "\"" + name + R"(": {"frames": )" + std::to_string(frames) + R"(, "placements": [)" + list + "]}";
  };
  // c0 places c1, ... places c<links>, which places nothing: links + 1 levels of clips.
  auto chain = [&](int links) {
    // chain(2) yields c0 > c1 > c2, three levels deep. The last symbol places nothing, which ends
    // the chain without an unknown name.
    std::string out;
    for (int i = 0; i <= links; ++i)
      out += (i ? ", " : "") + symbol("c" + std::to_string(i), i < links ? std::vector{clip("c" + std::to_string(i + 1))}
                                                                        : std::vector<std::string>{});
    return out;
  };
  struct Case {
    const char* what;
    std::vector<std::string> files;  // each the symbols of one file
    const char* message;             // null: sound
  };
  // The three-file cycle is reported from m1, without a_top, which only leads into it. A symbol
  // placed many times is no cycle. A clip of an unknown symbol passes here because it nests
  // nothing; the content check reports it instead. chain(kMaxNesting - 1) is exactly 32 levels and
  // passes, one more link makes 33.
  const Case cases[] = {
      {"a symbol that places itself", {symbol("a", {clip("a")})}, "symbol a places a clip of itself"},
      {"one that places itself on a later frame only",
       {symbol("a", {clip("b"), clip("a", R"(, "frame": 2)")}, 2) + ", " + symbol("b", {})},
       "symbol a places a clip of itself"},
      {"two that place each other", {symbol("a", {clip("b")}) + ", " + symbol("b", {clip("a")})},
       "symbols place clips of each other: a > b > a"},
      {"a cycle through three files, reached from a symbol outside it",
       {symbol("a_top", {clip("m1")}), symbol("m1", {clip("m2")}),
        symbol("m2", {clip("m3")}) + ", " + symbol("m3", {clip("m1")})},
       "symbols place clips of each other: m1 > m2 > m3 > m1"},
      {"one symbol placed by many, twice by one",
       {symbol("a", {clip("leaf"), clip("b"), clip("leaf")}) + ", " + symbol("b", {clip("leaf")}) + ", " +
        symbol("leaf", {})},
       nullptr},
      {"a clip of an unknown symbol", {symbol("a", {clip("nowhere")})}, nullptr},
      {"clips nested as deep as allowed", {chain(rt::kMaxNesting - 1)}, nullptr},
      {"one level deeper", {chain(rt::kMaxNesting)}, "symbol c0 nests clips 33 deep, more than 32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded loaded;
    // Files are added one by one, so a clip may name a symbol that comes in a later file. Loading
    // must accept that, which is why nesting is checked separately afterwards.
    for (const auto& f : c.files) loaded.add(R"({"symbols": {)" + f + "}}");
    if (!c.message) {
      EXPECT_NO_THROW(rt::checkNesting(loaded.library));
      continue;
    }
    try {
      rt::checkNesting(loaded.library);
      ADD_FAILURE() << "no error";
    } catch (const rt::ContentError& e) {
      // Compared whole, not by a part: the message concerns all files together and carries no file
      // name.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // A chain far longer than that is walked without recursion, on a phone's stack.
  Loaded deep;
  // 20001 symbols side by side: the JSON itself stays shallow, only the placements are deep.
  // Loading happens outside the small stack so that only the check is put to the test there; a
  // walk that called itself for every level would overflow it.
  deep.add(R"({"symbols": {)" + chain(20000) + "}}");
  testsupport::onSmallStack([&] {
    EXPECT_THROW(rt::checkNesting(deep.library), rt::ContentError);
  });
}

// --- the content check -------------------------------------------------------

std::vector<std::string> check(const std::string& text) {
  // Returns the messages of the check. In place of a real art directory, a name counts as existing
  // when it starts with "ok/", so "s01/vase" is missing and "ok/wall" is not.
  Loaded c;
  c.add(text);
  return rt::checkContent(c.library, c.document, [](const std::string& art) { return art.rfind("ok/", 0) == 0; });
}

// A frame with a background, a hotspot and a clip holding a button, all sound.
std::string room(const std::string& extraDocument, const std::string& extraSymbol = "") {
  // The extra texts follow the last placement, so they must begin with a comma, and what they add
  // lies on top of what is already there. The lid sits at (10, 10) in a clip at (500, 300), hence
  // at (510, 310) on the stage, and only while the clip shows its frame 2.
  return R"({
    "symbols": {"box_mc": {"frames": 2, "placements": [
      {"name": "box_art", "w": 200, "h": 200, "art": "ok/box"},
      {"kind": "button", "name": "box_lid", "frame": 2, "x": 10, "y": 10, "w": 60, "h": 60}
      )" + extraSymbol + R"(]}},
    "timeline": {"frames": 5, "placements": [
      {"name": "bg", "span": [1, 5], "w": 960, "h": 640, "art": "ok/wall", "mouseEnabled": false},
      {"kind": "button", "name": "hotspot", "span": [1, 2], "x": 100, "y": 100, "w": 48, "h": 48},
      {"kind": "clip", "name": "box", "frame": 3, "x": 500, "y": 300, "symbol": "box_mc"}
      )" + extraDocument + R"(]}})";
}

TEST(ContentCheck, SoundContentPasses) {
  // In the second call, glass, ghost and caption each lie over the whole hotspot, which spans
  // 100..148, but take no taps. "later" starts on frame 4, after the hotspot has left. The name
  // hotspot is used twice, yet on frames 1-2 and 3-5, so the two never meet.
  EXPECT_THAT(check(room("")), IsEmpty());
  // Covers that take no taps, or lie below, or live on other frames, are fine.
  EXPECT_THAT(check(room(R"(,
      {"name": "glass", "frame": 1, "x": 90, "y": 90, "w": 80, "h": 80, "mouseEnabled": false},
      {"name": "ghost", "frame": 1, "x": 90, "y": 90, "w": 80, "h": 80, "visible": false},
      {"kind": "text", "name": "caption", "frame": 2, "x": 90, "y": 90, "w": 80, "h": 80, "text": "x"},
      {"name": "later", "span": [4, 5], "x": 90, "y": 90, "w": 80, "h": 80},
      {"name": "hotspot", "span": [3, 5], "x": 300, "y": 300, "w": 48, "h": 48}
  )")),
              IsEmpty());
}

TEST(ContentCheck, EachFaultIsReported) {
  // The numbers sit just past each limit. The edge button ends at 930 + 48 = 978, beyond 960; the
  // turned one swings left to 20 - 48 = -28. The shrunk one is 60 * 0.5 = 30 high, so scale counts
  // towards the smallest size. The sticker overlaps only the last 8 x 8 units of the hotspot,
  // which is enough to count as covered. The panel has no box of its own: its child box_art does
  // the covering.
  const BadCase cases[] = {
      {R"(, {"name": "vase", "frame": 1, "art": "s01/vase", "w": 10, "h": 10})",
       "document: vase: no art \"s01/vase\""},
      {R"(, {"kind": "button", "name": "hotspot", "span": [2, 4], "x": 300, "y": 300, "w": 48, "h": 48})",
       "document frame 2: two objects named hotspot"},
      {R"(, {"kind": "button", "name": "edge", "frame": 1, "x": 930, "y": 10, "w": 48, "h": 48})",
       "document frame 1: button edge (930, 10, 48 x 48) lies off the stage"},
      {R"(, {"kind": "button", "name": "turned", "frame": 1, "x": 20, "y": 600, "w": 48, "h": 48, "rotation": 90})",
       "button turned (-28, 600, 48 x 48) lies off the stage"},
      {R"(, {"kind": "button", "name": "tiny", "frame": 1, "x": 300, "y": 10, "w": 39, "h": 60})",
       "button tiny (300, 10, 39 x 60) is smaller than 40 x 40"},
      {R"(, {"kind": "button", "name": "shrunk", "frame": 1, "x": 300, "y": 10, "w": 60, "h": 60, "scaleY": 0.5})",
       "is smaller than 40 x 40"},
      {R"(, {"name": "sticker", "frame": 2, "x": 140, "y": 140, "w": 20, "h": 20})",
       "document frame 2: button hotspot (100, 100, 48 x 48) is covered by sticker"},
      {R"(, {"kind": "clip", "name": "panel", "frame": 1, "x": 120, "y": 120, "symbol": "box_mc"})",
       "button hotspot (100, 100, 48 x 48) is covered by panel"},
      {R"(, {"name": "over_box", "frame": 3, "x": 520, "y": 320, "w": 20, "h": 20})",
       "document frame 3 > box frame 2: button box_lid (510, 310, 60 x 60) is covered by over_box"},
      {R"(, {"kind": "clip", "name": "lost", "frame": 1, "symbol": "nothing_mc"})",
       "document: lost: unknown symbol \"nothing_mc\""},
      {R"(, {"name": "late", "span": [5, 6]})", "document: late: frames 5-6 is past the last frame 5"},
  };
  // ElementsAre with one matcher demands exactly one message, so a fault must not be repeated for
  // each frame it lasts, nor bring others along.
  for (const auto& bad : cases)
    EXPECT_THAT(check(room(bad.data)), ElementsAre(HasSubstr(bad.message))) << bad.data;

  // Inside a symbol: its own art and a cover placed above its button.
  EXPECT_THAT(check(room("", R"(, {"name": "lid_art", "frame": 2, "x": 20, "y": 20, "w": 10, "h": 10, "art": "s01/lid"})")),
              ElementsAre(HasSubstr("symbol box_mc: lid_art: no art \"s01/lid\""),
                          HasSubstr("box frame 2: button box_lid (510, 310, 60 x 60) is covered by lid_art")));
}

// Loading accepts such a symbol, so the content check can meet it even without an earlier nesting
// check. It has to stop there, and to give one message although both the symbol and the document
// place the clip.
TEST(ContentCheck, SymbolThatContainsItselfIsReportedNotFollowed) {
  EXPECT_THAT(check(R"({"symbols": {"loop_mc": {"placements": [{"kind": "clip", "symbol": "loop_mc"}]}},
                       "timeline": {"placements": [{"kind": "clip", "frame": 1, "symbol": "loop_mc"}]}})"),
              ElementsAre(HasSubstr("symbol loop_mc contains itself")));
}

}  // namespace
