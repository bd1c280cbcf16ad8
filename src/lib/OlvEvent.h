#pragma once
// A library event carrying a params value. Listeners of the types below receive an
// OlvEvent and may read it back with static_cast<const OlvEvent&>.
#include <string>

#include "lib/Conversions.h"
#include "runtime/events.h"

namespace lib {

class OlvEvent : public rt::Event {
public:
  // params: true when the configuration file arrived, false when its request failed.
  static constexpr const char* LOAD_MANIFEST_AD_OK = "LOAD_MANIFEST_AD_OK";
  static constexpr const char* SHARE_COMPLETE = "SHARE_COMPLETE";

  explicit OlvEvent(std::string type, json p = nullptr, bool bubbles = false)
      : rt::Event(std::move(type), bubbles), params(std::move(p)) {}

  json params;
};

}  // namespace lib
