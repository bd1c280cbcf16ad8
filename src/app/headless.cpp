#include "app/headless.h"

#include <fstream>
#include <iostream>
#include <optional>

#include "app/content_files.h"
#include "app/script.h"
#include "app/session.h"
#include "platform/curl_http.h"
#include "platform/fake_http.h"
#include "platform/file_storage.h"
#include "platform/log.h"
#include "platform/memory_storage.h"
#include "platform/null_audio.h"
#include "platform/random.h"
#include "platform/recording_links.h"

namespace app {

int runHeadless(const Options& options, const game::DocumentFactory& factory, std::istream& in, std::ostream& out) {
  std::ifstream file;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      out << "cannot read the script " << options.script << std::endl;
      return 2;
    }
  }
  // Standard output carries only the runner's answers unless asked for the log too.
  platform::setLogEcho(options.verbose);

  rt::VirtualClock clock;
  Session session(clock);
  auto audio = std::make_unique<platform::NullAudio>();
  platform::NullAudio& audioRef = *audio;
  session.audio = std::move(audio);
  std::optional<platform::DirectoryLock> lock;
  if (options.dataDir.empty()) {
    session.storage = std::make_unique<platform::MemoryStorage>();
  } else {
    lock.emplace(options.dataDir);
    if (!lock->held()) {
      out << "escape: " << lock->why() << std::endl;
      return 1;
    }
    session.storage = std::make_unique<platform::FileStorage>(options.dataDir);
  }
  const bool realNetwork = !options.configBase.empty();
  if (realNetwork) {
    session.http = std::make_unique<platform::CurlHttp>();
  } else {
    auto fake = std::make_unique<platform::FakeHttp>();
    fake->setClock([&clock] { return clock.nowMs(); });
    session.http = std::move(fake);
  }
  session.links = std::make_unique<platform::RecordingLinks>();
  session.random = std::make_unique<platform::SeededRandom>(1);  // the same run every time

  auto start = [&]() -> std::string {
    try {
      session.start(options, options.dataDir, factory);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  };
  ScriptRunner runner({session, clock, audioRef, realNetwork, artDir(options.contentDir).string(), start}, out,
                      options.script == "-");
  return runner.play(options.script == "-" ? in : file);
}

}  // namespace app
