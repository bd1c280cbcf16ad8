#pragma once
// The library's shared event bus.
#include "runtime/events.h"

namespace lib {

class Dispatcher {
public:
  Dispatcher() = delete;
  // Created on first use, kept for the run.
  static rt::EventDispatcher& eventDispatcher();
};

}  // namespace lib
