#include "platform/recording_links.h"

namespace platform {

bool RecordingLinks::open(const std::string& url, bool newWindow) {
  if (!admitUrl(url)) return false;
  opened_.push_back({url, newWindow});
  return true;
}

}  // namespace platform
