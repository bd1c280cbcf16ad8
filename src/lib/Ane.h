#pragma once
// The base of the library's wrappers around native services (dialogs, analytics).
#include "runtime/events.h"

namespace lib {

class IAne {
public:
  virtual ~IAne() = default;
  virtual void initialize() = 0;
  virtual void dispose() = 0;
};

class Ane : public rt::EventDispatcher, public IAne {
public:
  // Subclasses call the base version from their overrides.
  void initialize() override { isInitialized = true; }
  void dispose() override {}

  bool isInitialized = false;
};

}  // namespace lib
