#pragma once
// A ready-made video button: shown when a video ad has become available (if the configuration
// allows), plays it on a click, and may lead to the walkthrough page once a video was
// watched to its end. Retired for the run when the video network has run out of plays.
#include <string>

#include "runtime/display.h"

namespace lib {

class VideoBtn : public rt::SimpleButton {
public:
  explicit VideoBtn(std::string up = "", std::string over = "", std::string down = "", rt::Rect hit = {});
  ~VideoBtn() override;

  // The button may still show itself; false for good once the plays have run out.
  bool is_visible_able = true;

private:
  void onCacheReady();
  void onPlayFinished();
  void onAllPlayed();
  void onClick();

  std::string key_;  // this button's listener identity on the shared video dispatcher
};

}  // namespace lib
