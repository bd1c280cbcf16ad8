// Damaged or hostile content folders: the game refuses what would crash it, skips art it cannot
// draw, and is never held up by what stands where a file is expected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/content_files.h"
#include "child.h"
#include "helpers.h"
#include "render/art_cache.h"
#include "support/in_child.h"

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

const fs::path kContent = ESC_CONTENT_DIR;

struct Outcome {
  int status;
  std::vector<std::string> out;
  std::string err;
};

// The game binary on a content folder, ended by an alarm if it hangs (status -1).
Outcome play(const std::string& content, const std::string& script) {
  apptest::Child c({"--headless", "--content", content, "--script", "-"}, [] { ::alarm(120); });
  c.write(script);
  c.closeInput();
  Outcome o{0, c.readAll(), ""};
  o.status = c.wait();
  o.err = c.err();
  return o;
}

// A copy of the real content, to be damaged.
struct CopiedContent {
  apptest::TempDir dir;
  std::string path = dir.file("content");
  CopiedContent() { fs::copy(kContent, path, fs::copy_options::recursive); }
  std::string art(const std::string& name) const { return (app::artDir(path) / (name + ".svg")).string(); }
};

// Symbols that place each other would make clips for ever, and a long enough chain of them
// nests clips until the stack runs out: the game refuses them at start, in one line that names
// them.
TEST(BadContent, SymbolsThatPlaceEachOtherAreRefusedInOneLine) {
  struct Case {
    std::string symbols;
    const char* placed;
    const char* line;
  };
  std::string chain;
  for (int i = 0; i < 30000; ++i)
    chain += (i ? R"(, "c)" : R"("c)") + std::to_string(i) + R"(": {"placements": [{"kind": "clip", "symbol": "c)" +
             std::to_string(i + 1) + "\"}]}";
  const Case cases[] = {
      {R"("loop_mc": {"placements": [{"kind": "clip", "symbol": "loop_mc"}]})", "loop_mc",
       "symbol loop_mc places a clip of itself"},
      {R"("ping_mc": {"placements": [{"kind": "clip", "symbol": "pong_mc"}]},
          "pong_mc": {"frames": 2, "placements": [{"kind": "clip", "frame": 1, "symbol": "ping_mc"}]})",
       "pong_mc", "symbols place clips of each other: ping_mc > pong_mc > ping_mc"},
      {chain, "c0", "symbol c29967 nests clips 33 deep, more than 32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CopiedContent content;
    // The cycle's symbols come from one file, the placement on the first frame from another.
    std::ofstream(content.path + "/cycle.json") << R"({"symbols": {)" << c.symbols << "}}";
    std::ofstream(content.path + "/placed.json")
        << R"({"timeline": {"placements": [{"kind": "clip", "frame": 1, "symbol": ")" << c.placed << "\"}]}}";
    Outcome o = play(content.path, "wait 10\n");
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_THAT(o.out, ElementsAre(std::string("the game could not start: ") + c.line));
  }
}

// The menu, shown with its background art swapped for something that cannot be drawn.
Outcome showMenu(const CopiedContent& content, const std::string& expectedLog) {
  return play(content.path, "wait 10100\nexpect frame mm\nshot " + content.dir.file("menu.png") + "\nexpect log " +
                                expectedLog + "\n");
}

TEST(BadContent, AFifoInPlaceOfArtIsSkippedNotWaitedFor) {
  CopiedContent content;
  fs::remove(content.art("shell/menu_bg"));
  ASSERT_EQ(::mkfifo(content.art("shell/menu_bg").c_str(), 0600), 0);
  Outcome o = showMenu(content, "art missing or unreadable: shell/menu_bg");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.out, Contains("2 passed, 0 failed"));
  EXPECT_TRUE(fs::is_regular_file(content.dir.file("menu.png")));
}

// An art file over the limit costs no time to draw: it is not even read.
TEST(BadContent, ArtOverTheSizeLimitIsSkipped) {
  CopiedContent content;
  {
    std::ofstream big(content.art("shell/menu_bg"), std::ios::binary | std::ios::trunc);
    big << R"(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="640">)";
    // Full-stage translucent rectangles, each a little costly to draw, past the limit.
    const std::string rect = R"(<rect width="960" height="640" fill="#102030" fill-opacity="0.01"/>)" "\n";
    for (std::size_t n = 0; n * rect.size() <= render::kMaxArtBytes; ++n) big << rect;
    big << "</svg>\n";
  }
  Outcome o = showMenu(content, "shell/menu_bg.svg: it is larger than 1048576 bytes");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.out, Contains("2 passed, 0 failed"));
}

// Where the game reads content files itself, outside the renderer.
TEST(BadContent, ContentFilesAreReadOnlyFromRegularFilesWithoutBlocking) {
  apptest::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo.json").c_str(), 0600), 0);
  auto loaded = testsupport::inChild(60, [&]() -> std::string {
    rt::Library library;
    rt::TimelineDef document;
    try {
      app::loadContentFiles({dir.file("fifo.json")}, library, document);
    } catch (const rt::ContentError& e) {
      return e.what();
    }
    return "loaded";
  });
  ASSERT_TRUE(loaded) << "held up by a FIFO";
  EXPECT_EQ(*loaded, dir.file("fifo.json") + ": cannot be read: it is not a regular file");
}

// The content check counts as missing what the renderer would not draw.
TEST(BadContent, ArtTheRendererWouldRefuseDoesNotExist) {
  apptest::TempDir dir;
  const fs::path art = app::artDir(dir.path);
  fs::create_directories(art / "folder.svg");
  std::ofstream(art / "plain.svg") << "<svg/>";
  std::ofstream(art / "at_limit.svg") << std::string(render::kMaxArtBytes, ' ');
  std::ofstream(art / "over_limit.svg") << std::string(render::kMaxArtBytes + 1, ' ');
  fs::create_symlink(art / "plain.svg", art / "to_plain.svg");
  ASSERT_EQ(::mkfifo((art / "fifo.svg").c_str(), 0600), 0);
  const std::pair<const char*, bool> cases[] = {{"plain", true},       {"to_plain", true},  {"at_limit", true},
                                                {"over_limit", false}, {"folder", false},   {"fifo", false}};
  for (const auto& [name, exists] : cases) {
    auto seen = testsupport::inChild(60, [&] { return std::string(app::artExists(dir.path, name) ? "yes" : "no"); });
    ASSERT_TRUE(seen) << name << " held the check up";
    EXPECT_EQ(*seen, exists ? "yes" : "no") << name;
  }
}

}  // namespace
