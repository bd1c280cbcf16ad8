#include "lib/ShareBtn.h"

#include "lib/ShareUtil.h"

namespace lib {

std::shared_ptr<rt::TimelineDef> ShareBtn::timelineDef() {
  auto def = std::make_shared<rt::TimelineDef>();
  def->name = "ShareBtn";
  def->setScript(1, [](rt::Clip& clip) {
    // Every visit of frame 1 registers the same handler: one listener, one share per click.
    if (auto* self = dynamic_cast<ShareBtn*>(&clip))
      clip.addEventListener(rt::EventType::CLICK, "ShareBtn.share", [self](rt::Event& e) { self->share(e); });
  });
  return def;
}

ShareBtn::ShareBtn() : rt::Clip(timelineDef(), nullptr) { setName("ShareBtn"); }

void ShareBtn::share(rt::Event&) { ShareUtil::share_1(); }

}  // namespace lib
