#pragma once
// The front of the native rate prompt: made at start-up with texts in the player's language,
// told of one launch per run; the prompt service decides by itself when to ask.
#include <string>

#include "lib/NativeBridge.h"

namespace lib {

class RateUtil_milk_ane {
public:
  RateUtil_milk_ane() = delete;
  static constexpr const char* BRIDGE_ID = "lib.rate_prompt";

  // Chooses the texts and creates the prompt.
  static void init();
  // One launch signal per run, on the first activation.
  static void onAppActivate();
  // Shows the prompt unless it was shown in this run or the service reports this version
  // rated; true when it showed it.
  static bool show();

  static const std::string& title() { return title_; }
  static const std::string& message() { return message_; }
  static const std::string& rateLabel() { return rate_; }
  static const std::string& remindLabel() { return remind_; }
  static const std::string& cancelLabel() { return cancel_; }

  // Back to the start of a run (the service's context released).
  static void reset();

private:
  static inline std::string title_, message_, rate_, remind_, cancel_;
  static inline bool isAlreadyOnLaunch = false;
  static inline bool isAlreadyShow = false;
  static NativeBridge& bridge();
};

}  // namespace lib
