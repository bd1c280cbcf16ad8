#include "lib/RateBtn.h"

#include "lib/AdManifest.h"
#include "lib/LibConsts.h"
#include "lib/ShareUtil.h"

namespace lib {

RateBtn::RateBtn(std::string up, std::string over, std::string down, rt::Rect hit) {
  upArt = std::move(up), overArt = std::move(over), downArt = std::move(down), hitArea = hit;
  addEventListener(rt::EventType::CLICK, "RateBtn", [](rt::Event&) { ShareUtil::rate(); });
  // Decided once: a later download does not change it.
  setVisible(LibConsts::manifest && LibConsts::manifest->is_enable_illegal_rate);
}

}  // namespace lib
