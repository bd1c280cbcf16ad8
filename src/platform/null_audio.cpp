/*
 * Keeps a bounded log of started sounds instead of playing them, with taken_ marking how far into
 * that log takePlayed() has already reported.
 */
#include "platform/null_audio.h"

#include "platform/log.h"

namespace platform {

void NullAudio::load(const std::string& name, Pcm /*pcm*/) { loaded_.insert(name); }

void NullAudio::play(const std::string& name, int loops) {
  if (!loaded_.contains(name)) {
    logLine("Error Log:\taudio: no sound named \"" + name + "\"");
    return;
  }
  plays_.push_back({name, loops, volume_});
  if (plays_.size() > kHistory) {
    plays_.pop_front();
    // The pop moved each index down by one, so the cursor follows; at 0 the dropped play was never
    // reported.
    if (taken_ > 0) --taken_;
  }
}

void NullAudio::setVolume(double volume) { volume_ = clampVolume(volume); }

std::vector<std::string> NullAudio::takePlayed() {
  std::vector<std::string> names;
  for (; taken_ < plays_.size(); ++taken_) names.push_back(plays_[taken_].name);
  return names;
}

}  // namespace platform
