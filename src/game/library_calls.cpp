#include "game/library_calls.h"

#include "lib/Log.h"

namespace game {

LibraryCalls& libraryCalls() {
  static LibraryCalls calls;
  return calls;
}

void callWalkthrough() {
  if (auto& f = libraryCalls().walkthrough) f();
  else lib::Log::traced("ShareUtil.walkthrough");
}

void callRate() {
  if (auto& f = libraryCalls().rate) f();
  else lib::Log::traced("ShareUtil.rate");
}

void callTryPromotionGameing(lib::ManifestLoader& manifest, bool force) {
  if (auto& f = libraryCalls().tryPromotion_gameing) f(manifest, force);
  else lib::Log::traced("tryPromotion_gameing", force);
}

}  // namespace game
