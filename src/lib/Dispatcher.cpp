/*
 * Hands every caller the same event bus, built once.
 */
#include "lib/Dispatcher.h"

namespace lib {

rt::EventDispatcher& Dispatcher::eventDispatcher() {
  static rt::EventDispatcher bus;
  return bus;
}

}  // namespace lib
