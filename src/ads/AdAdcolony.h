#pragma once
// What the rest of the game needs of the video adapter before it is built: its tag and its
// four events on the static dispatcher that every instance shares (the library's
// VideoAdEvents dispatcher, so the library's video button hears the adapter).
#include "lib/VideoMediation.h"

namespace ads {

class AdAdcolony {
public:
  static constexpr const char* INTERSTITIAL_CACHE_READY = lib::VideoAdEvents::INTERSTITIAL_CACHE_READY;
  static constexpr const char* INTERSTITIAL_PLAY_START = lib::VideoAdEvents::INTERSTITIAL_PLAY_START;
  static constexpr const char* INTERSTITIAL_PLAY_FINISHED = lib::VideoAdEvents::INTERSTITIAL_PLAY_FINISHED;
  static constexpr const char* FINISH_ALL_PLAYABLE_TIMES = lib::VideoAdEvents::FINISH_ALL_PLAYABLE_TIMES;

  static rt::EventDispatcher& eventDispatcher() { return lib::VideoAdEvents::eventDispatcher(); }
};

}  // namespace ads
