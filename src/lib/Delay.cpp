#include "lib/Delay.h"

#include <algorithm>

#include "lib/Log.h"
#include "lib/services.h"

namespace lib {

void Delay::doIt(std::int64_t delayMs, std::function<void()> fn) {
  rt::Player* player = services().player;
  if (!player) {
    Log::error("Delay.doIt: no player, call dropped");
    return;
  }
  // One-shot timers leave the queue when they fire, so nothing is left to clean up.
  player->timers().once(std::max<std::int64_t>(delayMs, 0), std::move(fn));
}

void Delay::doIt(std::int64_t delayMs, std::function<void(const std::vector<json>&)> fn,
                 std::vector<json> args) {
  doIt(delayMs, [fn = std::move(fn), args = std::move(args)] { fn(args); });
}

}  // namespace lib
