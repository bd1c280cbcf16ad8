/*
 * Ties a button's visibility and click to the shared video events. It starts hidden, a cached
 * video may show it, and a finished video or the end of the plays may hide it, each as the
 * manifest's flags allow. Without a manifest the events change nothing.
 */
#include "lib/VideoBtn.h"

#include "lib/AdManifest.h"
#include "lib/LibConsts.h"
#include "lib/ShareUtil.h"
#include "lib/VideoMediation.h"

namespace lib {
namespace {

using E = VideoAdEvents;
// Must list each event the constructor subscribes to, as the destructor unsubscribes from exactly
// these.
constexpr const char* kEvents[] = {E::INTERSTITIAL_CACHE_READY, E::INTERSTITIAL_PLAY_START,
                                   E::INTERSTITIAL_PLAY_FINISHED, E::FINISH_ALL_PLAYABLE_TIMES};

const AdManifest* record() { return LibConsts::manifest.get(); }

}  // namespace

VideoBtn::VideoBtn(std::string up, std::string over, std::string down, rt::Rect hit) {
  // The counter gives each button its own key, "VideoBtn#1", then "VideoBtn#2", so that one
  // button's removal leaves the listeners of the others in place.
  static unsigned long made = 0;
  key_ = "VideoBtn#" + std::to_string(++made);
  upArt = std::move(up), overArt = std::move(over), downArt = std::move(down), hitArea = hit;
  addEventListener(rt::EventType::CLICK, "VideoBtn", [this](rt::Event&) { onClick(); });
  setVisible(false);
  rt::EventDispatcher& d = E::eventDispatcher();
  d.addEventListener(E::INTERSTITIAL_CACHE_READY, key_, [this](rt::Event&) { onCacheReady(); });
  d.addEventListener(E::INTERSTITIAL_PLAY_START, key_, [](rt::Event&) {});
  d.addEventListener(E::INTERSTITIAL_PLAY_FINISHED, key_, [this](rt::Event&) { onPlayFinished(); });
  d.addEventListener(E::FINISH_ALL_PLAYABLE_TIMES, key_, [this](rt::Event&) { onAllPlayed(); });
}

VideoBtn::~VideoBtn() {
  // The dispatcher outlives the button and its listeners capture this, so they have to go before
  // the object does.
  for (const char* type : kEvents) E::eventDispatcher().removeEventListener(type, key_);
}

void VideoBtn::onCacheReady() {
  const AdManifest* m = record();
  if (m && m->is_show_adcolony_video_icon_when_video_loaded && is_visible_able) setVisible(true);
}

void VideoBtn::onPlayFinished() {
  const AdManifest* m = record();
  if (!m) return;
  if (m->is_hide_adcolony_video_icon_when_video_played_once) setVisible(false);
  // If both flags are set, the direct walkthrough wins over the dialog.
  if (m->is_show_walkthrough_after_adcolony_video_finish_by_default) ShareUtil::showWalkthrough();
  else if (m->is_show_walkthrough_after_adcolony_video_finish_by_dialog_choose) ShareUtil::walkthrough_ignore_rate();
}

void VideoBtn::onAllPlayed() {
  const AdManifest* m = record();
  if (!m || !m->is_hide_adcolony_video_icon_when_video_finish_all_times) return;
  setVisible(false);
  // Hiding alone would not last: the next cache-ready event would show the button again.
  is_visible_able = false;
}

void VideoBtn::onClick() {
  VideoMediation* video = videoMediation();
  if (!video) return;
  VideoAdapter* adapter = video->getAdPlatformByName(E::ADCOLONY);
  // Availability is asked again at the click, since it may have changed after the button appeared.
  if (adapter && adapter->isInterstitialAvariable() && adapter->isInterstitialReady())
    video->showInterstitialByAdType(E::ADCOLONY);
}

}  // namespace lib
