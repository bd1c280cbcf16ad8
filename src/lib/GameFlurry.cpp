/*
 * Drives the analytics client through a run: configure, open the session, log the start event,
 * close. The inited_ flag links the calls. startSession configures the client on demand, and
 * endSession does nothing while the flag is off.
 */
#include "lib/GameFlurry.h"

#include "lib/LibConsts.h"
#include "lib/MyFlurry.h"
#include "lib/services.h"

namespace lib {

void GameFlurry::init() {
  inited_ = true;
  MyFlurry& client = MyFlurry::getInstance();
  client.initialize();
  client.setAppVersion(LibConsts::app_version);
  client.setEventLoggingEnabled(true);
  client.setSessionContinueSeconds(SESSION_CONTINUE_SECONDS);
}

void GameFlurry::startSession() {
  if (!inited_) init();
  MyFlurry& client = MyFlurry::getInstance();
  client.startSession(LibConsts::isIOS ? LibConsts::FLURRY_API_KEY_IOS : LibConsts::FLURRY_API_KEY_ANDROID);
  // The physical screen, whatever the stage is stretched to.
  const platform::DeviceProfile& device = services().device;
  client.logEvent(GAME_STARTED, {{"width", device.screenWidth}, {"height", device.screenHeight}});
}

void GameFlurry::endSession() {
  if (inited_) MyFlurry::getInstance().endSession();
}

// Clearing the flag makes the next startSession configure the client again.
void GameFlurry::reset() {
  MyFlurry::getInstance().dispose();
  inited_ = false;
}

}  // namespace lib
