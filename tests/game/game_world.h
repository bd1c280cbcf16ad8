#pragma once
// A world for the game's tests: a stage and player on a virtual clock, memory storage, silent
// audio and recording links installed as the services; the shell's content from content/;
// the game document made as the front ends make it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdIosUtil.h"
#include "game/game_document.h"
#include "game/library_calls.h"
#include "game/make_document.h"
#include "lib/AdManifest.h"
#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/ManifestLoader.h"
#include "lib/services.h"
#include "platform/log.h"
#include "platform/memory_storage.h"
#include "platform/null_audio.h"
#include "platform/recording_links.h"
#include "runtime/content.h"
#include "runtime/stage.h"

namespace gametest {

namespace fs = std::filesystem;

inline fs::path contentDir() { return fs::path(ESC_TEST_DIR) / ".." / "content"; }

// Every data file of the game (content/ but the runner's test document), parsed once.
inline const std::vector<std::pair<std::string, nlohmann::json>>& contentFiles() {
  static const auto files = [] {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    std::vector<fs::path> paths;
    for (const auto& e : fs::recursive_directory_iterator(contentDir()))
      if (e.is_regular_file() && e.path().extension() == ".json" &&
          e.path().lexically_relative(contentDir()).begin()->string() != "test")
        paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
      std::ifstream in(p);
      out.emplace_back(p.lexically_relative(contentDir()).string(), nlohmann::json::parse(in));
    }
    return out;
  }();
  return files;
}

inline game::Content loadContent() {
  game::Content c;
  for (const auto& [source, data] : contentFiles()) rt::loadContent(data, source, *c.library, *c.timeline);
  return c;
}

inline lib::AdManifest& adRecord() {
  // The ad manager keeps a pointer to its record for the rest of the run.
  static lib::AdManifest record;
  return record;
}

// Log lines written since the last clear that contain the text.
inline int logCount(const std::string& text) {
  const auto& lines = platform::logRecord();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

struct GameWorld {
  rt::VirtualClock clock;
  rt::Stage stage;
  rt::Player player{stage, clock};
  platform::MemoryStorage memory;
  platform::Storage* storage = &memory;
  platform::RecordingLinks links;
  platform::NullAudio audio;
  std::unique_ptr<game::Document> document;
  game::GameDocument* doc = nullptr;

  GameWorld() {
    lib::LibConsts::reset();
    lib::GameURLs::PLAY_APP_ID.clear();
    lib::ManifestLoader::factory = nullptr;
    lib::ManifestLoader::is_already_show_banner_at_first = false;
    game::libraryCalls() = {};
    platform::setLogEcho(false);
    platform::clearLogRecord();
  }
  ~GameWorld() {
    document.reset();
    lib::LibConsts::reset();
    lib::ManifestLoader::factory = nullptr;
    game::libraryCalls() = {};
    lib::installServices(lib::Services{});
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // Installs the services and makes the document (the splash is up, frame 1 shown).
  game::GameDocument& make() {
    lib::Services s;
    s.stage = &stage;
    s.player = &player;
    s.storage = storage;
    s.links = &links;
    s.audio = &audio;
    s.device = platform::DeviceProfile::forPlatform("android", "en");
    lib::installServices(s);
    document = game::makeGameDocument(loadContent());
    doc = game::gameDocumentOf(*document);
    return *doc;
  }
  // Made and initialised: the main menu is shown.
  game::GameDocument& started() {
    make();
    wait(5000);
    return *doc;
  }

  void wait(std::int64_t ms) { player.advance(clock, ms); }

  // Taps the object as a finger would, at its middle; fails when something else takes it.
  void tap(const std::string& name) {
    rt::DisplayObject* o = doc->find(name);
    ASSERT_NE(o, nullptr) << "no object " << name;
    rt::Rect r = o->kind() == rt::Kind::Button ? static_cast<rt::SimpleButton*>(o)->hitRect() : o->localBounds();
    rt::Point p = o->localToStage({r.x + r.w / 2, r.y + r.h / 2});
    rt::DisplayObject* hit = stage.hitTest(p);
    bool inside = false;
    for (rt::DisplayObject* h = hit; h; h = h->parent()) inside = inside || h == o;
    ASSERT_TRUE(inside) << name << " does not take the tap; " << (hit ? hit->name() : "nothing") << " does";
    tapAt(p);
  }
  void tapAt(rt::Point p) {
    stage.pointerDown(p);
    stage.pointerUp(p);
  }
  // What takes a tap at the middle of the object.
  rt::DisplayObject* hitAt(const std::string& name) {
    rt::DisplayObject* o = doc->find(name);
    rt::Rect r = o->kind() == rt::Kind::Button ? static_cast<rt::SimpleButton*>(o)->hitRect() : o->localBounds();
    return stage.hitTest(o->localToStage({r.x + r.w / 2, r.y + r.h / 2}));
  }

  std::vector<std::string> sounds() { return audio.takePlayed(); }
  int frame() const { return doc->currentFrame(); }
  bool shown(const std::string& name) const {
    rt::DisplayObject* o = doc->find(name);
    return o && o->effectivelyVisible();
  }
};

// A room's fixture: the game at the room's entry view, reached from the level select (which
// resets every room first), with taps in a row and items held as their pick-ups leave them.
struct RoomWorld {
  // `room` gives the names (NN of `sNN_`, `_NN`), `level` its place in the play order.
  RoomWorld(int room, int level) : nn(game::twoDigits(room)) {
    doc = &w.started();
    doc->golevel(level);
    w.sounds();
  }
  void taps(const std::string& name, int times) {
    for (int i = 0; i < times; ++i) w.tap(name);
  }
  void taps(std::initializer_list<const char*> names) {
    for (const char* n : names) w.tap(n);
  }
  // The possession flag (where the item has one) and the icon.
  void hold(const std::string& item, bool flag = true) {
    if (flag) doc->flag(item + "_pos_" + nn) = true;
    doc->showIcon("s" + nn + "_" + item, true);
  }

  GameWorld w;
  game::GameDocument* doc = nullptr;
  std::string nn;
};

}  // namespace gametest
