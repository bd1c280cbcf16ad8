#pragma once
// The platform services the library, the ads and the game reach the world through.
// The front end (src/app) picks the implementations and installs them once at start.
#include <functional>
#include <string>

#include "lib/AdMediation.h"
#include "lib/VideoMediation.h"
#include "platform/audio.h"
#include "platform/bridges.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/http.h"
#include "platform/links.h"
#include "platform/random.h"
#include "platform/storage.h"
#include "runtime/stage.h"

namespace lib {

struct Services {
  rt::Stage* stage = nullptr;
  rt::Player* player = nullptr;  // timers and the clock: player->timers(), player->clock()
  platform::Storage* storage = nullptr;
  platform::Http* http = nullptr;
  platform::Links* links = nullptr;
  platform::Audio* audio = nullptr;
  platform::Dialogs* dialogs = nullptr;
  platform::Bridges* bridges = nullptr;
  platform::Random* random = nullptr;
  platform::DeviceProfile device;
  std::string dataDir;      // empty: in-memory storage, nothing written to disk
  std::string configBase;   // overrides the built-in configuration server base when not empty
  bool adsFill = true;      // simulated ad networks fill their requests
  // The ad mediation (ads::AdIosUtil::getInstance()); null: ad requests do nothing.
  AdMediation* ads = nullptr;
  // The video ad mediation (ads::AdIosUtil_video::getInstance()); null: video requests do nothing.
  VideoMediation* video = nullptr;
  // Quits the app (the desktop closes its window; the headless runner records it).
  std::function<void()> exit;
};

// Installed by the front end before anything of the library runs.
void installServices(const Services& s);
Services& services();

}  // namespace lib
