#pragma once
// A ready-made rate button: a click asks for a rating. It shows itself only when the
// configuration record exists at its construction and turns the illegal rate on.
#include <string>

#include "runtime/display.h"

namespace lib {

class RateBtn : public rt::SimpleButton {
public:
  explicit RateBtn(std::string up = "", std::string over = "", std::string down = "", rt::Rect hit = {});
};

}  // namespace lib
