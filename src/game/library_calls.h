#pragma once
// The library operations the shell calls: the walkthrough page and the rating link of
// ShareUtil, and the in-game promotion dialog of the configuration loader. Each has a slot
// that tests fill to see the call; an empty slot makes the library call itself.
#include <functional>

namespace lib {
class ManifestLoader;
}

namespace game {

struct LibraryCalls {
  std::function<void()> walkthrough;                                           // ShareUtil.walkthrough()
  std::function<void()> rate;                                                  // ShareUtil.rate()
  std::function<void(lib::ManifestLoader&, bool force)> tryPromotion_gameing;  // the loader's
};

LibraryCalls& libraryCalls();

void callWalkthrough();
void callRate();
void callTryPromotionGameing(lib::ManifestLoader& manifest, bool force);

}  // namespace game
