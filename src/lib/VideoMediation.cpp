/*
 * Keeps the dispatcher that video listeners share and looks up the installed mediation afresh on
 * each call.
 */
#include "lib/VideoMediation.h"

#include "lib/services.h"

namespace lib {

rt::EventDispatcher& VideoAdEvents::eventDispatcher() {
  static rt::EventDispatcher dispatcher;
  return dispatcher;
}

VideoMediation* videoMediation() { return services().video; }

}  // namespace lib
