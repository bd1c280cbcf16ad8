/*
 * Sends share requests through one native bridge, whose context is made when first needed.
 */
#include "lib/MyShare.h"

namespace lib {

MyShare& MyShare::getInstance() {
  static MyShare instance;
  return instance;
}

void MyShare::shareText(const std::string& title, const std::string& text, const std::string& caption) {
  bridge_.call("shareText", {title, text, caption});
}

}  // namespace lib
