// The content check over the real content folder: the game's data and the test document's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/content_files.h"
#include "app/documents.h"
#include "platform/log.h"
#include "helpers.h"

namespace fs = std::filesystem;
using ::testing::IsEmpty;

namespace {

const fs::path kContent = ESC_CONTENT_DIR;

// Each call fills a fresh library and timeline, so one set of files can't lean on symbols that
// another set defines. The list returned holds the problems found, and art names are looked up
// under kContent even when the files come from its test subfolder.
std::vector<std::string> checkFiles(const std::vector<fs::path>& files) {
  rt::Library library;
  rt::TimelineDef document;
  app::loadContentFiles(files, library, document);
  return rt::checkContent(library, document, [](const std::string& art) { return app::artExists(kContent, art); });
}

TEST(ContentCheck, GameContentIsSound) {
  // content/test belongs to the runner's test document, a separate set.
  std::vector<fs::path> game;
  // The first component of the relative path decides: "test/a.json" gives "test" and is left out,
  // while a file directly in the folder gives its own name and stays.
  for (const auto& f : app::jsonFiles(kContent))
    if (f.lexically_relative(kContent).begin()->string() != "test") game.push_back(f);
  EXPECT_THAT(checkFiles(game), IsEmpty());
}

TEST(ContentCheck, TestDocumentContentIsSound) {
  auto files = app::jsonFiles(kContent / "test");
  // Without this, a folder that yields no files could let the check below pass having looked at
  // nothing.
  ASSERT_FALSE(files.empty());
  EXPECT_THAT(checkFiles(files), IsEmpty());
}

TEST(ContentFiles, ArtNamesStayInsideTheArtFolder) {
  apptest::TempDir dir;
  fs::create_directories(fs::path(dir.path) / "art" / "s01");
  std::ofstream(fs::path(dir.path) / "art" / "s01" / "door.svg") << "<svg/>";
  // A real file beside the art folder: "../secret" and "s01/../../secret" both lead to it from
  // art, so they must be refused for the way they are written, not because nothing is there.
  std::ofstream(fs::path(dir.path) / "secret.svg") << "<svg/>";
  EXPECT_TRUE(app::artExists(dir.path, "s01/door"));
  for (const char* bad : {"s01/window", "../secret", "s01/../../secret", "/etc/passwd", "", "s01\\door"})
    EXPECT_FALSE(app::artExists(dir.path, bad)) << bad;
}

TEST(ContentFiles, FileErrorsNameTheFile) {
  apptest::TempDir dir;
  std::ofstream(dir.file("broken.json")) << "{\"timeline\": ";
  // This one parses, unlike broken.json, which stops after the colon; its frame count of 0 is what
  // gets refused, so the error has to carry the path /timeline/frames.
  std::ofstream(dir.file("bad.json")) << "{\"timeline\": {\"frames\": 0}}";
  // Only the start of each message is compared, so the reader's or parser's own detail may follow.
  const std::pair<std::string, std::string> cases[] = {
      {dir.file("missing.json"), dir.file("missing.json") + ": cannot be read: No such file or directory"},
      {dir.path, dir.path + ": cannot be read"},
      {dir.file("broken.json"), dir.file("broken.json") + ": not valid JSON"},
      {dir.file("bad.json"), dir.file("bad.json") + ": /timeline/frames: expected a frame number"},
  };
  for (const auto& [file, message] : cases) {
    rt::Library library;
    rt::TimelineDef document;
    try {
      app::loadContentFiles({file}, library, document);
      ADD_FAILURE() << file;
    } catch (const rt::ContentError& e) {
      EXPECT_THAT(e.what(), ::testing::StartsWith(message));
    }
  }
}

}  // namespace

namespace {

// Art that code rather than data names (the splash, the icons' art) is only asked for when
// drawn: draw the splash, the menu and a room and look for the renderer's complaint.
TEST(ContentCheck, ArtNamedByCodeExists) {
  apptest::TempDir dir;
  // The record is shared by the whole process; emptied here, it holds only what this run logs.
  platform::clearLogRecord();
  auto played = apptest::runScript("set store Marlwick_kqv_origin level9 true\nwait 100\nshot " +
                                       dir.file("splash.png") + "\nwait 10100\nshot " + dir.file("menu.png") +
                                       "\ntap play_btn\ntap selectlvl_btn9\nshot " + dir.file("room.png") + "\n",
                                   app::defaultDocument());
  // A script that stopped early would leave screens undrawn and the list below empty for the wrong
  // reason.
  EXPECT_EQ(played.status, 0) << played.last();
  std::vector<std::string> missing;
  for (const auto& line : platform::logRecord())
    if (line.find("art missing") != std::string::npos) missing.push_back(line);
  EXPECT_THAT(missing, IsEmpty());
}

}  // namespace
