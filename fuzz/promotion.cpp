// The promotion list as the server sends it: each usable entry becomes a tile, the rest is
// skipped, and the bar shows whatever came, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/GameURLs.h"
#include "lib/PromotionUtil_IOS.h"
#include "lib/services.h"
#include "platform/fake_http.h"
#include "platform/log.h"
#include "runtime/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEcho(false);
  platform::clearLogRecord();
  rt::Stage stage;
  platform::FakeHttp http;
  lib::Services services;
  services.stage = &stage;
  services.http = &http;
  services.configBase = "https://config.example.invalid/";
  lib::installServices(services);
  lib::GameURLs::PLAY_APP_ID = "com.example.escape";
  platform::FakeResponse list;
  list.body.assign(reinterpret_cast<const char*>(data), size);
  http.respond(lib::PromotionUtil_IOS::listAddress(), list);
  {
    lib::PromotionUtil_IOS bar;
    bar.initialize();
    http.poll();  // the list, then the logos it asked for (none is served)
    http.poll();
    bar.show_topCenter();
    bar.show_bottomCenter();
    bar.hide();
  }
  lib::installServices({});
  return 0;
}
