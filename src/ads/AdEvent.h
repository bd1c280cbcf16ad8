#pragma once
// The fifteen names with which a native ad client reports what its SDK did, and the event
// that carries them. The clients dispatch events of their own classes under the same names.
#include <any>
#include <string>

#include "runtime/events.h"

namespace ads {

class AdEvent : public rt::Event {
public:
  static constexpr const char* onBannerReceive = "onBannerReceive";
  static constexpr const char* onBannerFailedReceive = "onBannerFailedReceive";
  static constexpr const char* onBannerPresent = "onBannerPresent";
  static constexpr const char* onBannerDismiss = "onBannerDismiss";
  static constexpr const char* onBannerLeaveApplication = "onBannerLeaveApplication";
  static constexpr const char* onInterstitialReceive = "onInterstitialReceive";
  static constexpr const char* onInterstitialFailedReceive = "onInterstitialFailedReceive";
  static constexpr const char* onInterstitialPresent = "onInterstitialPresent";
  static constexpr const char* onInterstitialDismiss = "onInterstitialDismiss";
  static constexpr const char* onInterstitialLeaveApplication = "onInterstitialLeaveApplication";
  static constexpr const char* onMoreAppReceive = "onMoreAppReceive";
  static constexpr const char* onMoreAppFailedReceive = "onMoreAppFailedReceive";
  static constexpr const char* onMoreAppPresent = "onMoreAppPresent";
  static constexpr const char* onMoreAppDismiss = "onMoreAppDismiss";
  static constexpr const char* onMoreAppLeaveApplication = "onMoreAppLeaveApplication";

  static constexpr const char* ALL[] = {
      onBannerReceive,       onBannerFailedReceive,       onBannerPresent,       onBannerDismiss,
      onBannerLeaveApplication, onInterstitialReceive,    onInterstitialFailedReceive,
      onInterstitialPresent, onInterstitialDismiss,       onInterstitialLeaveApplication,
      onMoreAppReceive,      onMoreAppFailedReceive,      onMoreAppPresent,      onMoreAppDismiss,
      onMoreAppLeaveApplication};

  explicit AdEvent(std::string type, std::any data = {}, bool bubbles = false)
      : rt::Event(std::move(type), bubbles), data(std::move(data)) {}

  // The native payload: a text, or a client's size value for a banner receive.
  std::any data;
};

}  // namespace ads
