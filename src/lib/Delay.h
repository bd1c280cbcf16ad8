#pragma once
// One-shot delayed calls on the player's timers. A scheduled call cannot be cancelled;
// two calls with the same delay run in the order they were scheduled.
#include <cstdint>
#include <functional>
#include <vector>

#include "lib/Conversions.h"

namespace lib {

class Delay {
public:
  Delay() = delete;
  // Calls fn once, delayMs later (a negative delay counts as 0).
  static void doIt(std::int64_t delayMs, std::function<void()> fn);
  // Calls fn once, delayMs later, with the list of the extra arguments.
  static void doIt(std::int64_t delayMs, std::function<void(const std::vector<json>&)> fn,
                   std::vector<json> args);
};

}  // namespace lib
