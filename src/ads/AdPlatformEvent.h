#pragma once
// The one request an adapter sends up to the manager that built it: drop me from the
// interstitial rotation. Dispatched by the adapter on itself.
#include "lib/Conversions.h"
#include "runtime/events.h"

namespace ads {

class AdPlatformEvent : public rt::Event {
public:
  static constexpr const char* AD_PLATFORM_DISPOSE = "ad_platform_dispose";

  explicit AdPlatformEvent(std::string type, lib::json params = nullptr, bool bubbles = false)
      : rt::Event(std::move(type), bubbles), params(std::move(params)) {}

  lib::json params;
};

}  // namespace ads
