/*
 * Applies admitUrl() before recording, so a refused address returns false and leaves no entry.
 */
#include "platform/recording_links.h"

namespace platform {

bool RecordingLinks::open(const std::string& url, bool newWindow) {
  if (!admitUrl(url)) return false;
  opened_.push_back({url, newWindow});
  if (opened_.size() > kHistory) opened_.pop_front();
  return true;
}

}  // namespace platform
