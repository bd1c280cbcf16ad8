#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "helpers.h"
#include "platform/file_storage.h"
#include "platform/json_text.h"
#include "platform/memory_storage.h"
#include "support/full_disk.h"

using platform::FileStorage;
using platform::json;
using platform::MemoryStorage;
using platform::Storage;
using testing_platform::QuietLog;
using testing_platform::readAll;
using testing_platform::TempDir;
namespace fs = std::filesystem;

namespace {

void writeAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Both kinds of storage keep the same contract; "reopen" is a later start of the game, and
// "fill" makes every write fail, as a full disk would, while what it returns lives.
struct StorageKind {
  const char* name;
  std::function<std::unique_ptr<Storage>(const std::string& dir, std::unique_ptr<Storage> old)> reopen;
  std::function<std::shared_ptr<void>(Storage&)> fill;
};

const StorageKind kKinds[] = {
    {"Memory",
     [](const std::string&, std::unique_ptr<Storage> old) -> std::unique_ptr<Storage> {
       if (!old) return std::make_unique<MemoryStorage>();
       static_cast<MemoryStorage&>(*old).restart();
       return old;
     },
     [](Storage& s) -> std::shared_ptr<void> {
       auto* memory = &static_cast<MemoryStorage&>(s);
       memory->failWrites(true);
       return {memory, [](void* m) { static_cast<MemoryStorage*>(m)->failWrites(false); }};
     }},
    {"File",
     [](const std::string& dir, std::unique_ptr<Storage>) -> std::unique_ptr<Storage> {
       return std::make_unique<FileStorage>(dir);
     },
     [](Storage&) -> std::shared_ptr<void> { return std::make_shared<testsupport::FullDisk>(); }},
};

class StorageContract : public testing::TestWithParam<StorageKind> {
protected:
  Storage& reopen() {
    storage_ = GetParam().reopen(dir_.path, std::move(storage_));
    return *storage_;
  }
  QuietLog quiet_;
  TempDir dir_;
  std::unique_ptr<Storage> storage_;
};

TEST_P(StorageContract, PlainValuesRoundTripAndOutliveARestart) {
  const json values[] = {nullptr, true, false, 0, 42, -999, 4294967296LL, 0.6, "", "text", "中文 ünï"};
  Storage& s = reopen();
  EXPECT_EQ(s.get("so", "k0"), std::nullopt);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_TRUE(s.set("so", "k" + std::to_string(i), values[i])) << values[i];
  }
  Storage& again = reopen();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    auto got = again.get("so", "k" + std::to_string(i));
    ASSERT_TRUE(got.has_value()) << i;
    EXPECT_EQ(*got, values[i]);
    EXPECT_EQ(got->type_name(), values[i].type_name());
  }
  EXPECT_EQ(again.all("so").size(), std::size(values));
  EXPECT_TRUE(quiet_.errors().empty());
}

TEST_P(StorageContract, RemoveAndClearAreKeptAndStoresAreSeparate) {
  Storage& s = reopen();
  ASSERT_TRUE(s.set("progress", "level2", true));
  ASSERT_TRUE(s.set("progress", "level3", true));
  ASSERT_TRUE(s.set("library", "isRated", false));
  EXPECT_TRUE(s.remove("progress", "level2"));
  EXPECT_TRUE(s.remove("progress", "absent"));
  EXPECT_TRUE(s.set("progress", "level3", "again"));
  Storage& again = reopen();
  EXPECT_EQ(again.all("progress"), (json{{"level3", "again"}}));
  EXPECT_EQ(again.all("library"), (json{{"isRated", false}}));
  EXPECT_TRUE(again.clear("progress"));
  Storage& third = reopen();
  EXPECT_EQ(third.all("progress"), json::object());
  EXPECT_EQ(third.get("library", "isRated"), json(false));
  EXPECT_EQ(third.all("never written"), json::object());
}

TEST_P(StorageContract, RefusesWhatIsNotAPlainValueAndKeepsTheOldOne) {
  struct Case {
    const char* what;
    std::string key;
    json value;
  };
  const Case cases[] = {
      {"object", "k", json{{"a", 1}}},
      {"array", "k", json::array({1, 2})},
      {"NaN", "k", std::nan("")},
      {"infinity", "k", HUGE_VAL},
      {"text not UTF-8", "k", std::string("\xff\xfe")},
      {"key not UTF-8", std::string("\xc3"), 1},
  };
  Storage& s = reopen();
  ASSERT_TRUE(s.set("so", "k", "old"));
  for (const Case& c : cases) {
    platform::clearLogRecord();
    EXPECT_FALSE(s.set("so", c.key, c.value)) << c.what;
    EXPECT_EQ(quiet_.errors().size(), 1u) << c.what;
  }
  EXPECT_EQ(reopen().all("so"), (json{{"k", "old"}}));
}

// A change whose write fails stays in the running game and reaches the disk with the next write
// of its store that succeeds, or with the flush as the game ends; a start before either finds
// the store as it was.
TEST_P(StorageContract, AChangeWhoseWriteFailsIsKeptAndWrittenByTheNextSave) {
  struct Case {
    const char* what;
    std::function<bool(Storage&)> change;
    json after;  // the store with the change in
  };
  const Case cases[] = {
      {"set", [](Storage& s) { return s.set("progress", "level2", true); }, {{"level1", true}, {"level2", true}}},
      {"remove", [](Storage& s) { return s.remove("progress", "level1"); }, json::object()},
      {"clear", [](Storage& s) { return s.clear("progress"); }, json::object()},
  };
  enum class Then { Nothing, ASave, TheEnd };
  for (const Case& c : cases) {
    for (Then then : {Then::Nothing, Then::ASave, Then::TheEnd}) {
      SCOPED_TRACE(std::string(c.what) + (then == Then::Nothing ? ", then nothing"
                                          : then == Then::ASave ? ", then a save that succeeds"
                                                                : ", then the game ends"));
      Storage& s = reopen();
      ASSERT_TRUE(s.clear("progress"));
      ASSERT_TRUE(s.set("progress", "level1", true));
      platform::clearLogRecord();
      {
        auto full = GetParam().fill(s);
        EXPECT_FALSE(c.change(s));
        EXPECT_EQ(s.all("progress"), c.after);
        EXPECT_FALSE(s.flushPending()) << "still no room at the end";
      }
      EXPECT_EQ(quiet_.errors().size(), 2u) << "each failed write is logged";
      json next = {{"level1", true}};
      if (then == Then::ASave) {
        ASSERT_TRUE(s.set("progress", "level3", true));
        next = c.after;
        next["level3"] = true;
      } else if (then == Then::TheEnd) {
        ASSERT_TRUE(s.flushPending());
        next = c.after;
      }
      if (then != Then::Nothing) {
        EXPECT_TRUE(s.flushPending()) << "nothing is left to write";
      }
      EXPECT_EQ(reopen().all("progress"), next);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StorageContract, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryStorage, FailingWritesSaySoAndReachNoLaterStart) {
  QuietLog quiet;
  MemoryStorage s;
  ASSERT_TRUE(s.set("so", "isRated", false));
  s.failWrites(true);
  EXPECT_FALSE(s.set("so", "isRated", true));
  EXPECT_EQ(s.get("so", "isRated"), json(true));
  EXPECT_FALSE(s.remove("so", "isRated"));
  EXPECT_FALSE(s.clear("so"));
  EXPECT_EQ(quiet.errors().size(), 3u);
  EXPECT_EQ(s.get("so", "isRated"), std::nullopt);
  s.restart();
  EXPECT_EQ(s.get("so", "isRated"), json(false));
}

TEST(FileStorage, EveryStoreNameStaysInsideTheDirectoryInAFileOfItsOwn) {
  QuietLog quiet;
  TempDir root;
  const std::string dir = root.path + "/data";
  FileStorage s(dir);
  const std::string names[] = {"Marlwick_kqv_so", "../escaped", "a/b", "a_b", "a%2Fb", ".", "..", "", "/etc/x", "名"};
  std::set<std::string> files;
  for (const std::string& name : names) {
    ASSERT_TRUE(s.set(name, "k", name)) << name;
    fs::path path = s.pathOf(name);
    EXPECT_EQ(path.parent_path(), fs::path(dir)) << name;
    EXPECT_FALSE(path.filename().string().starts_with(".")) << name;
    files.insert(path.string());
  }
  EXPECT_EQ(files.size(), std::size(names));
  EXPECT_EQ(s.pathOf("Marlwick_kqv_so"), dir + "/Marlwick_kqv_so.json");
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(root.path)) entries += entry.path() != fs::path(dir);
  EXPECT_EQ(entries, 0u) << "nothing written beside the data directory";
  FileStorage again(dir);
  for (const std::string& name : names) EXPECT_EQ(again.get(name, "k"), json(name)) << name;
}

TEST(FileStorage, ABrokenStoreReadsAsEmptyIsLoggedAndIsKeptAside) {
  const std::string contents[] = {"{\"level2\": tru",
                                  "",
                                  "[1, 2]",
                                  "\"text\"",
                                  "{\"k\": " + std::string(20, '[') + std::string(20, ']') + "}",
                                  "{\"level2\": true, \"n\": 1e}",
                                  "{\"level2\": true, \"t\": \"\\u12\"}",
                                  "{\"level2\": true, \"t\": \"\\x\"}",
                                  "{\"level2\": true, \"t\": \"a\tb\"}",
                                  "{\"level2\": true} {}",
                                  "{\"level2\": true,}"};
  for (const std::string& text : contents) {
    QuietLog quiet;
    TempDir dir;
    const std::string path = dir.path + "/Marlwick_kqv_origin.json";
    writeAll(path, text);
    writeAll(path + ".corrupt-1", "an earlier one");
    FileStorage s(dir.path);
    EXPECT_EQ(s.get("Marlwick_kqv_origin", "level2"), std::nullopt) << text;
    EXPECT_EQ(s.all("Marlwick_kqv_origin"), json::object()) << text;
    auto errors = quiet.errors();
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_NE(errors[0].find("\"Marlwick_kqv_origin\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(".corrupt-2"), std::string::npos) << errors[0];
    EXPECT_EQ(readAll(path + ".corrupt-2"), text);
    EXPECT_EQ(readAll(path + ".corrupt-1"), "an earlier one");

    ASSERT_TRUE(s.set("Marlwick_kqv_origin", "level2", true));
    EXPECT_EQ(json::parse(readAll(path)), (json{{"level2", true}}));
    EXPECT_EQ(readAll(path + ".corrupt-2"), text);
  }
}

// A value that cannot be read (not a plain value, a number no double holds, text that is no
// UTF-8, a lone surrogate) costs its own key and nothing else: the file is no broken store and
// stays where it is, and every other key is served and written again with the next save.
TEST(FileStorage, AValueThatCannotBeReadIsIgnoredForItsKeyAlone) {
  struct Case {
    const char* what;
    std::string text;
    json kept;
    std::vector<std::string> ignored;  // what each error line says, in the order of the keys
  };
  const std::string notFinite = "ignored: the number is not finite";
  const std::string notUtf8 = "ignored: the text is not valid UTF-8";
  const Case cases[] = {
      {"values that are not plain",
       R"({"level2": true, "notes": {"by": ["someone", {"deep": 1}]}, "level3": "true", "list": [1], "level4": 1})",
       {{"level2", true}, {"level3", "true"}, {"level4", 1}},
       {"key \"list\" ignored: a array", "key \"notes\" ignored: a object"}},
      {"a number out of range", R"({"level2": true, "level3": true, "note": 1e999})",
       {{"level2", true}, {"level3", true}},
       {"key \"note\" " + notFinite}},
      {"out of range below zero and as digits",
       R"({"a": -1e999, "b": )" + std::string(400, '9') + R"(, "level2": true, "tiny": 1e-999, "big": 1e308})",
       {{"level2", true}, {"tiny", 0.0}, {"big", 1e308}},
       {"key \"a\" " + notFinite, "key \"b\" " + notFinite}},
      {"lone surrogates in values",
       R"({"hi": "\ud800", "lo": "\udc00", "mid": "ab\udbffcd", "then": "\ud800\u0041", "level2": true})",
       {{"level2", true}},
       {"key \"hi\" " + notUtf8, "key \"lo\" " + notUtf8, "key \"mid\" " + notUtf8, "key \"then\" " + notUtf8}},
      {"a surrogate pair is text", R"({"face": "\ud83d\ude00 \u00e9\/", "level2": true})",
       {{"face", "\xF0\x9F\x98\x80 \xC3\xA9/"}, {"level2", true}},
       {}},
      {"a lone surrogate in a key", R"({"level2": true, "\udfff": true, "level3": true})",
       {{"level2", true}, {"level3", true}},
       {"ignored: the key is not valid UTF-8"}},
      {"bytes that are no UTF-8 in a value and in a key",
       std::string("{\"level2\": true, \"name\": \"M\xfcller\", \"\xff\": 1, \"level3\": true}"),
       {{"level2", true}, {"level3", true}},
       {"key \"name\" " + notUtf8, "ignored: the key is not valid UTF-8"}},
      {"what cannot be read, nested", R"({"level2": true, "notes": [1e999, {"\ud800": "\udc00"}]})",
       {{"level2", true}},
       {"key \"notes\" ignored: a array"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuietLog quiet;
    TempDir dir;
    const std::string path = dir.path + "/Marlwick_kqv_origin.json";
    writeAll(path, c.text);
    {
      FileStorage s(dir.path);
      EXPECT_EQ(s.all("Marlwick_kqv_origin"), c.kept);
      auto errors = quiet.errors();
      ASSERT_EQ(errors.size(), c.ignored.size());
      for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find(c.ignored[i]), std::string::npos) << errors[i];
        EXPECT_TRUE(platform::isUtf8(errors[i])) << "the log line is text";
      }
      EXPECT_EQ(readAll(path), c.text) << "the file is no broken store: it stays where it is";
      EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
      ASSERT_TRUE(s.set("Marlwick_kqv_origin", "level20", true));
    }
    json again = c.kept;
    again["level20"] = true;
    EXPECT_EQ(FileStorage(dir.path).all("Marlwick_kqv_origin"), again);
  }
}

// Earlier copies are never in the way of the newest: the 1000th goes beside the 999 before it.
// Where the move fails all the same, the broken file is not written over in that run.
TEST(FileStorage, ABrokenStoreIsKeptAsideHoweverManyCopiesCameBefore) {
  QuietLog quiet;
  TempDir dir;
  const std::string path = dir.path + "/Marlwick_kqv_origin.json";
  for (int n = 1; n <= 999; ++n) writeAll(path + ".corrupt-" + std::to_string(n), "copy " + std::to_string(n));
  writeAll(path, "{\"level2\": tru");
  {
    FileStorage s(dir.path);
    EXPECT_EQ(s.all("Marlwick_kqv_origin"), json::object());
    EXPECT_EQ(readAll(path + ".corrupt-1000"), "{\"level2\": tru");
    EXPECT_EQ(readAll(path + ".corrupt-999"), "copy 999");
    EXPECT_TRUE(s.set("Marlwick_kqv_origin", "level2", true));
  }
  EXPECT_EQ(readAll(path + ".corrupt-1000"), "{\"level2\": tru");

  // A name so long that the file fits but its ".corrupt-N" name does not: the move fails.
  platform::clearLogRecord();
  const std::string store(250, 's');
  const std::string longPath = dir.path + "/" + store + ".json";
  writeAll(longPath, "[broken");
  FileStorage s(dir.path);
  EXPECT_EQ(s.get(store, "level2"), std::nullopt);
  ASSERT_EQ(quiet.errors().size(), 1u);
  EXPECT_NE(quiet.errors()[0].find("could not be moved aside"), std::string::npos) << quiet.errors()[0];
  EXPECT_FALSE(s.set(store, "level2", true));
  EXPECT_EQ(readAll(longPath), "[broken");
}

// A passing fault (here: no file descriptor left) is no broken file: it stays in place, the
// run goes on from defaults without writing over it, and the next start reads it again.
TEST(FileStorage, AStoreThatCannotBeOpenedIsLeftInPlaceAndNotWrittenOver) {
  QuietLog quiet;
  TempDir dir;
  const std::string path = dir.path + "/Marlwick_kqv_origin.json";
  {
    FileStorage s(dir.path);
    ASSERT_TRUE(s.set("Marlwick_kqv_origin", "level2", true));
  }
  const std::string before = readAll(path);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileStorage s(dir.path);
    rlimit few{16, 16};
    if (::setrlimit(RLIMIT_NOFILE, &few) != 0) ::_exit(10);
    while (::open("/dev/null", O_RDONLY) >= 0) {
    }
    if (errno != EMFILE) ::_exit(11);
    platform::clearLogRecord();
    if (s.get("Marlwick_kqv_origin", "level2") != std::nullopt) ::_exit(12);
    auto errors = QuietLog::errors();
    if (errors.size() != 1 || errors[0].find("left in place") == std::string::npos) ::_exit(13);
    if (s.set("Marlwick_kqv_origin", "level3", true)) ::_exit(14);
    if (s.get("Marlwick_kqv_origin", "level3") != json(true)) ::_exit(16);  // for this run
    if (s.clear("Marlwick_kqv_origin")) ::_exit(15);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the step that failed in the child";
  EXPECT_EQ(readAll(path), before);
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
  FileStorage next(dir.path);
  EXPECT_EQ(next.get("Marlwick_kqv_origin", "level2"), json(true));
}

TEST(FileStorage, TemporaryFilesOfKilledWritesAreRemovedAtTheStart) {
  TempDir dir;
  std::vector<std::string> left = {"Marlwick_kqv_origin.json.tmp-a1B2c3", "Marlwick_kqv_so.json.tmp-zzzzzz"};
  for (const auto& name : left) writeAll(dir.file(name), "{\"half");
  // What a write of any store calls its temporary file: the writer's own template, filled in
  // as the writer fills it.
  for (const std::string store : {"Marlwick_kqv_origin", "", "%", "a/b", "../up", ".", "名", "a b-c_d"}) {
    std::string path = dir.file(platform::temporaryFileTemplate(store));
    int fd = ::mkostemp(path.data(), O_CLOEXEC);
    ASSERT_GE(fd, 0) << store;
    ::close(fd);
    left.push_back(fs::path(path).filename().string());
    EXPECT_TRUE(platform::isTemporaryFileName(left.back())) << left.back();
  }
  // Only the names the game gives its temporary files go: not a player's file that merely
  // looks like one.
  const std::string kept[] = {"Marlwick_kqv_so.json", "Marlwick_kqv_so.json.corrupt-1", "analytics.jsonl",
                              "holiday.json.tmp-photos.jpg", "Marlwick_kqv_so.json.tmp-a1B2c3.bak",
                              "Marlwick_kqv_so.json.tmp-abc", "my notes.json.tmp-a1B2c3", ".json.tmp-a1B2c3",
                              "odd%zz.json.tmp-a1B2c3",
                              // escapes that no store name is given: of a letter, of '-', in small hex digits
                              "%41.json.tmp-a1B2c3", "a%2D.json.tmp-a1B2c3", "a%2f.json.tmp-a1B2c3",
                              "%%.json.tmp-a1B2c3", "%25.json.tmp-a1B2c"};
  for (const auto& name : kept) writeAll(dir.file(name), "{}");
  fs::create_directory(dir.file("Marlwick_kqv_origin.json.tmp-dir123"));
  FileStorage s(dir.path);  // no store is read yet
  for (const auto& name : left) EXPECT_FALSE(fs::exists(dir.file(name))) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.file(name))) << name;
  EXPECT_TRUE(fs::is_directory(dir.file("Marlwick_kqv_origin.json.tmp-dir123")));
}

// What stands where a store's file should: anything but a regular file of a sane size is a store
// that cannot be read. It is left as it is, the run starts from defaults and writes nothing over
// it. Each case runs in a child under an alarm: a FIFO used to hold the start up for good, and
// /dev/zero to be read until memory ran out.
TEST(FileStorage, AStoreThatIsNoRegularFileOrTooLargeIsLeftInPlaceAndNotRead) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a symlink to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"a directory", [](const std::string& p) { fs::create_directory(p); }},
      {"a file over the size limit",
       [](const std::string& p) {
         writeAll(p, "{\"level2\": true, \"pad\": \"" + std::string(platform::kMaxStoreBytes, 'x') + "\"}");
       }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file("Marlwick_kqv_origin.json");
    c.make(path);
    const auto kind = fs::symlink_status(path).type();
    const std::string before = kind == fs::file_type::regular ? readAll(path) : "";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(20);
      QuietLog quiet;
      FileStorage s(dir.path);
      if (s.get("Marlwick_kqv_origin", "level2") != std::nullopt) ::_exit(10);
      auto errors = QuietLog::errors();
      if (errors.size() != 1 || errors[0].find("left in place") == std::string::npos) ::_exit(11);
      if (s.set("Marlwick_kqv_origin", "level3", true)) ::_exit(12);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << c.name << ": the child was killed (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.name << ": the step that failed in the child";
    EXPECT_EQ(fs::symlink_status(path).type(), kind) << c.name;
    if (kind == fs::file_type::regular) {
      EXPECT_EQ(readAll(path), before) << c.name;
    }
    EXPECT_FALSE(fs::exists(path + ".corrupt-1")) << c.name;
  }
}

// A value that would make the store larger than the next start reads is refused, and the store
// keeps what it had.
TEST(FileStorage, AWriteOverTheSizeLimitIsRefusedAndTheStoreKeepsItsValue) {
  QuietLog quiet;
  TempDir dir;
  FileStorage s(dir.path);
  ASSERT_TRUE(s.set("Marlwick_kqv_so", "hands", 1));
  const std::string before = readAll(s.pathOf("Marlwick_kqv_so"));
  EXPECT_FALSE(s.set("Marlwick_kqv_so", "big", std::string(platform::kMaxStoreBytes, 'x')));
  EXPECT_EQ(readAll(s.pathOf("Marlwick_kqv_so")), before);
  EXPECT_EQ(s.get("Marlwick_kqv_so", "big"), std::nullopt);
  ASSERT_EQ(QuietLog::errors().size(), 1u);
  EXPECT_NE(QuietLog::errors()[0].find("larger than"), std::string::npos);
  FileStorage next(dir.path);
  EXPECT_EQ(next.get("Marlwick_kqv_so", "hands"), json(1));
}

TEST(DirectoryLock, OneHolderAtATime) {
  TempDir root;
  const std::string dir = root.path + "/data";
  {
    platform::DirectoryLock first(dir);
    EXPECT_FALSE(first.busy());
    EXPECT_EQ(first.why(), "");
    platform::DirectoryLock second(dir);
    EXPECT_TRUE(second.busy());
    EXPECT_EQ(second.why(), "the data directory " + dir + " is in use by another running game");
  }
  platform::DirectoryLock again(dir);
  EXPECT_FALSE(again.busy()) << "the lock goes with its holder";
}

// Whether a lock on dir can be had in a child process (as another user when uid is given):
// 0 held, 1 busy, 2 not to be had.
int lockInChild(const std::string& dir, std::optional<uid_t> uid = std::nullopt) {
  pid_t child = ::fork();
  if (child == 0) {
    if (uid && (::setgid(*uid) != 0 || ::setuid(*uid) != 0)) ::_exit(9);
    platform::DirectoryLock lock(dir);
    ::_exit(lock.held() ? 0 : lock.busy() ? 1 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whatever stands at .lock that can be opened at all (a directory, a FIFO, a file this user
// may only read, left by a run under sudo) locks: a second game stays out while the first runs.
TEST(DirectoryLock, HoldsWhateverTheLockFileIs) {
  const bool root = ::getuid() == 0;
  struct Case {
    const char* name;
    std::function<void(const std::string& lock)> make;
    std::optional<uid_t> otherUser;  // the second game's user
  };
  const Case cases[] = {
      {"a directory", [](const std::string& p) { fs::create_directory(p); }, std::nullopt},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, std::nullopt},
      // As root, the second game is a user who may only read the root-owned file; else the
      // file is read-only for everyone.
      {"a file the second game may only read",
       [root](const std::string& p) {
         writeAll(p, "");
         ::chmod(p.c_str(), root ? 0644 : 0444);
       },
       root ? std::optional<uid_t>(65534) : std::nullopt},
  };
  for (const auto& c : cases) {
    TempDir root_;
    const std::string dir = root_.path + "/data";
    fs::create_directories(dir);
    ::chmod(root_.path.c_str(), 0755);
    ::chmod(dir.c_str(), 0777);
    c.make(dir + "/.lock");
    {
      platform::DirectoryLock first(dir);
      EXPECT_TRUE(first.held()) << c.name << ": " << first.why();
      EXPECT_EQ(lockInChild(dir, c.otherUser), 1) << c.name;
    }
    EXPECT_EQ(lockInChild(dir, c.otherUser), 0) << c.name;
    // And the other way round: the second game holds it, the first stays out.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
      if (c.otherUser && (::setgid(*c.otherUser) != 0 || ::setuid(*c.otherUser) != 0)) ::_exit(9);
      platform::DirectoryLock lock(dir);
      char b = lock.held() ? 'y' : 'n';
      (void)!::write(ready[1], &b, 1);
      ::pause();
      ::_exit(0);
    }
    char b = 0;
    ASSERT_EQ(::read(ready[0], &b, 1), 1);
    EXPECT_EQ(b, 'y') << c.name;
    platform::DirectoryLock second(dir);
    EXPECT_TRUE(second.busy()) << c.name;
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]), ::close(ready[1]);
  }
}

// A .lock that cannot be opened (here a symlink, which is never followed) means no lock at
// all: the game must not use the directory, and says why.
TEST(DirectoryLock, NoLockToBeHadIsNeitherHeldNorBusyAndSaysWhy) {
  TempDir root;
  const std::string dir = root.path + "/data";
  fs::create_directories(dir);
  fs::create_symlink(root.path + "/elsewhere", dir + "/.lock");
  platform::DirectoryLock lock(dir);
  EXPECT_FALSE(lock.held());
  EXPECT_FALSE(lock.busy());
  EXPECT_EQ(lock.why(), "cannot lock the data directory " + dir + " (" + dir + "/.lock: Too many levels of symbolic links)");
  EXPECT_FALSE(fs::exists(root.path + "/elsewhere"));
}

// The data directory gone (a file in its place) is a failed write like a full disk: the value
// holds in this run, and once the directory can be made again the next save writes every key.
TEST(FileStorage, AFailedWriteReturnsFalseAndTheNextSaveWritesItsValue) {
  QuietLog quiet;
  TempDir root;
  const std::string dir = root.path + "/data";
  FileStorage s(dir);
  ASSERT_TRUE(s.set("so", "isRated", false));
  fs::remove_all(dir);
  writeAll(dir, "a file where the directory was");
  EXPECT_FALSE(s.set("so", "isRated", true));
  ASSERT_EQ(quiet.errors().size(), 1u);
  EXPECT_NE(quiet.errors()[0].find("\"so\""), std::string::npos);
  EXPECT_EQ(s.get("so", "isRated"), json(true));
  fs::remove(dir);
  ASSERT_TRUE(s.set("so", "hints", 3));
  EXPECT_EQ(FileStorage(dir).all("so"), (json{{"isRated", true}, {"hints", 3}}));
}

// A child process writes as fast as it can and reports each write that returned; it is killed
// at a random point. The store must then hold the last reported value or the one after it,
// and parse. Each round goes on from what the last one left.
TEST(FileStorage, AKilledWriterLeavesTheOldOrTheNewStoreNeverABrokenOne) {
  QuietLog quiet;
  TempDir dir;
  std::mt19937 random(20240611);
  const std::string padding(64 * 1024, '.');  // long writes, so kills land inside them
  auto valueOf = [&](long n) { return std::to_string(n) + padding; };
  long last = 0;
  for (int round = 0; round < 6; ++round) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      FileStorage s(dir.path);
      for (long n = last + 1; n < last + 100000; ++n) {
        if (!s.set("crash", "v", valueOf(n))) ::_exit(2);
        if (::write(report[1], &n, sizeof n) != sizeof n) ::_exit(3);
      }
      ::_exit(0);
    }
    ::close(report[1]);
    // Wait for the first write, then let it run a little.
    pollfd ready{report[0], POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 10000), 1);
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 30000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;
    long reported = last, n = 0;
    while (::read(report[0], &n, sizeof n) == sizeof n) reported = n;
    ::close(report[0]);
    ASSERT_GT(reported, last);

    FileStorage s(dir.path);
    auto got = s.get("crash", "v");
    ASSERT_TRUE(got.has_value() && got->is_string()) << "round " << round;
    const std::string text = got->get<std::string>();
    long stored = std::stol(text);
    EXPECT_TRUE(stored == reported || stored == reported + 1) << stored << " after " << reported;
    EXPECT_EQ(text, valueOf(stored));
    last = stored;
  }
  EXPECT_TRUE(quiet.errors().empty()) << quiet.errors().front();
  for (const auto& entry : fs::directory_iterator(dir.path)) {
    EXPECT_EQ(entry.path().filename(), "crash.json") << "left behind: " << entry.path();
  }
}

}  // namespace
