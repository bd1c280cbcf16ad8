#pragma once
// The platform's Android share service.
#include <string>

#include "lib/NativeBridge.h"

namespace lib {

class MyShare {
public:
  static constexpr const char* BRIDGE_ID = "lib.share";

  static MyShare& getInstance();

  void initialize() {}
  // Hands title, text and caption, in this order, to the share service.
  void shareText(const std::string& title, const std::string& text, const std::string& caption);
  // Releases the service's context.
  void dispose() { bridge_.release(); }

private:
  MyShare() = default;
  NativeBridge bridge_{BRIDGE_ID};
};

}  // namespace lib
