/*
 * Sends each library operation to the function in its slot, or to the library when the slot is
 * empty; the slots are one shared static, so a filled slot stays in force until cleared.
 */
#include "game/library_calls.h"

#include "lib/ManifestLoader.h"
#include "lib/ShareUtil.h"

namespace game {

LibraryCalls& libraryCalls() {
  static LibraryCalls calls;
  return calls;
}

void callWalkthrough() {
  if (auto& f = libraryCalls().walkthrough) f();
  else lib::ShareUtil::walkthrough();
}

void callRate() {
  if (auto& f = libraryCalls().rate) f();
  else lib::ShareUtil::rate();
}

void callTryPromotionGameing(lib::ManifestLoader& manifest, bool force) {
  if (auto& f = libraryCalls().tryPromotion_gameing) f(manifest, force);
  else manifest.tryPromotion_gameing(force);
}

}  // namespace game
