#pragma once
// The application root: the base of the game document. It runs the library's start-up,
// shows the splash for LibConsts::SPLASH_TIME ms, and handles activation and deactivation.
//
// Start order (the document's constructor):
//   1. fill LibConsts (stage, root = this, statistics made and loaded, store name, titles,
//      SPLASH_TIME, ...) and GameURLs::PLAY_APP_ID;
//   2. call startUp() once;
//   3. once the document is made (and on the stage), frame 1 is shown with Clip::start();
//      its script schedules the game's initialisation, after the splash removal.
// startUp() logs an error naming every setting that step 1 left out.
#include <cstdint>
#include <memory>

#include "lib/ManifestLoader.h"
#include "runtime/clip.h"

namespace lib {

class Root : public rt::Clip {
public:
  static constexpr std::int64_t kNoDeactivation = 2147483647;
  static constexpr const char* kSplashArt = "lib/splash";

  Root(std::shared_ptr<rt::TimelineDef> timeline, const rt::Library* library);
  ~Root() override;

  // The library's start-up; runs once (a second call only logs an error).
  void startUp();
  bool isStartedUp() const { return startedUp_; }

  // The splash picture while it is shown; null from its removal on.
  std::shared_ptr<rt::Picture> splash;
  // The one configuration loader; null while none is plugged in (ManifestLoader::factory).
  std::unique_ptr<ManifestLoader> manifest;

protected:
  virtual void initialize();
  virtual void onDeactivate(rt::Event& e);
  virtual void onActivate(rt::Event& e);
  virtual void removeSplash();

  // Clock time of the last deactivation; kNoDeactivation when there is none to count.
  std::int64_t m_lastDeactiveTime = kNoDeactivation;

private:
  bool settingsFilled() const;
  void detectPlatform();

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  rt::Stage* listenedStage_ = nullptr;
  bool startedUp_ = false;
};

}  // namespace lib
