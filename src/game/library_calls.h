#pragma once
// Library operations the shell calls that arrive with later work: the walkthrough page and
// the rating link of ShareUtil, and the in-game promotion dialog of the configuration
// loader. Each is a slot the later work fills in; while one is empty the call is only
// logged ("Traced Log:\tShareUtil.walkthrough"), so the shell's flow is complete already.
#include <functional>

namespace lib {
class ManifestLoader;
}

namespace game {

struct LibraryCalls {
  std::function<void()> walkthrough;                                  // ShareUtil.walkthrough()
  std::function<void()> rate;                                         // ShareUtil.rate()
  std::function<void(lib::ManifestLoader&, bool force)> tryPromotion_gameing;  // manifest's
};

LibraryCalls& libraryCalls();

// The calls as the shell makes them: the slot's function, or a log line.
void callWalkthrough();
void callRate();
void callTryPromotionGameing(lib::ManifestLoader& manifest, bool force);

}  // namespace game
