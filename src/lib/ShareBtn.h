#pragma once
// A ready-made share button: a clip whose first frame wires the click to the share text.
#include "runtime/clip.h"

namespace lib {

class ShareBtn : public rt::Clip {
public:
  // A one-frame clip; start() shows its first frame.
  ShareBtn();
  // The click handler.
  void share(rt::Event& e);

  // The timeline of a share button; its frame 1 wires the click (kept by clips of it).
  static std::shared_ptr<rt::TimelineDef> timelineDef();
};

}  // namespace lib
