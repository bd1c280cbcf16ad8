#include "app/session.h"

#include "ads/AdIosUtil.h"
#include "ads/AdIosUtil_video.h"
#include "ads/SimAdSdks.h"
#include "app/options.h"
#include "lib/SimLibrarySdks.h"
#include "platform/fake_http.h"
#include "platform/memory_storage.h"
#include "platform/random.h"
#include "platform/recording_links.h"

namespace app {

Session::Session(rt::Clock& clock) : player(stage, clock) {}

Session::~Session() {
  // The document and what it scheduled go before the services they use.
  document.reset();
  // A change whose write failed (a full disk) gets one more try as the game ends.
  if (storage) storage->flushPending();
  // The ad managers and their native clients belong to this run.
  ads::AdIosUtil::reset();
  lib::installServices({});
}

void Session::start(const Options& options, const std::string& dataDir, const game::DocumentFactory& factory) {
  player.addPoller([this] {
    http->poll();
    bridges.poll();
    links->poll();
  });
  lib::Services s;
  s.stage = &stage;
  s.player = &player;
  s.storage = storage.get();
  s.http = http.get();
  s.links = links.get();
  s.audio = audio.get();
  s.dialogs = &dialogs;
  s.bridges = &bridges;
  s.random = random.get();
  s.device = platform::DeviceProfile::forPlatform(options.platform, options.lang);
  s.dataDir = dataDir;
  s.configBase = options.configBase;
  s.adsFill = options.adsFill;
  s.ads = &ads::AdIosUtil::getInstance();
  s.video = &ads::AdIosUtil_video::getInstance();
  s.exit = [this] { quitRequested = true; };
  ads::AdIosUtil::reset();
  lib::installServices(s);
  // The rate prompt, share, analytics and ad SDKs answer as simulated native parts.
  lib::sim::registerLibrarySims(bridges, dataDir);
  ads::sim::registerAdSims(bridges, options.adsFill);
  document = factory(options.contentDir);
}

void useStandIns(Session& session, rt::VirtualClock& clock) {
  session.storage = std::make_unique<platform::MemoryStorage>();
  auto http = std::make_unique<platform::FakeHttp>();
  http->setClock([&clock] { return clock.nowMs(); });
  session.http = std::move(http);
  session.links = std::make_unique<platform::RecordingLinks>();
  session.random = std::make_unique<platform::SeededRandom>(1);
}

}  // namespace app
