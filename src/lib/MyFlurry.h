#pragma once
// The analytics client: one for the run, forwarding every operation to the wrapper of the
// platform's analytics package (the package itself is a native part behind the bridges).
#include <memory>
#include <string>

#include "lib/Ane.h"
#include "lib/Conversions.h"
#include "lib/NativeBridge.h"

namespace lib {

class Iflurry {
public:
  virtual ~Iflurry() = default;
  virtual bool isSupported() = 0;
  virtual void setAppVersion(const std::string& version) = 0;
  virtual std::string flurryAgentVersion() = 0;
  virtual int sessionContinueSeconds() = 0;
  virtual void setSessionContinueSeconds(int seconds) = 0;
  virtual bool secureTransportEnabled() = 0;
  virtual void setSecureTransportEnabled(bool on) = 0;
  virtual void startSession(const std::string& key) = 0;
  virtual void endSession() = 0;
  virtual void logEvent(const std::string& name, const json& parameters = nullptr) = 0;
  virtual void logError(const std::string& id, const std::string& message) = 0;
  virtual void startTimedEvent(const std::string& name, const json& parameters = nullptr) = 0;
  virtual void endTimedEvent(const std::string& name, const json& parameters = nullptr) = 0;
  virtual void setUserId(const std::string& id) = 0;
  virtual void setUserAge(int age) = 0;
  virtual void setUserGender(const std::string& gender) = 0;
  virtual void setLocation(double latitude, double longitude, double horizontalAccuracy,
                           double verticalAccuracy) = 0;
  virtual bool eventLoggingEnabled() = 0;
  virtual void setEventLoggingEnabled(bool on) = 0;
};

// The wrapper over the analytics package: each operation goes to the package unchanged.
class FlurryPackageAne : public Ane, public Iflurry {
public:
  static constexpr const char* BRIDGE_ID = "lib.flurry";

  void initialize() override { Ane::initialize(); }
  // Disposes the package, then the base.
  void dispose() override;

  bool isSupported() override;
  void setAppVersion(const std::string& version) override;
  std::string flurryAgentVersion() override;
  int sessionContinueSeconds() override;
  void setSessionContinueSeconds(int seconds) override;
  bool secureTransportEnabled() override;
  void setSecureTransportEnabled(bool on) override;
  void startSession(const std::string& key) override;
  void endSession() override;
  void logEvent(const std::string& name, const json& parameters = nullptr) override;
  void logError(const std::string& id, const std::string& message) override;
  void startTimedEvent(const std::string& name, const json& parameters = nullptr) override;
  void endTimedEvent(const std::string& name, const json& parameters = nullptr) override;
  void setUserId(const std::string& id) override;
  void setUserAge(int age) override;
  void setUserGender(const std::string& gender) override;
  void setLocation(double latitude, double longitude, double horizontalAccuracy, double verticalAccuracy) override;
  bool eventLoggingEnabled() override;
  void setEventLoggingEnabled(bool on) override;

private:
  NativeBridge package_{BRIDGE_ID};
};

// The two platforms' wrappers are the same; the names say which one a run picked.
class MyFlurryForIos : public FlurryPackageAne {};
class MyFlurryForAndroid : public FlurryPackageAne {};

class MyFlurry : public Iflurry {
public:
  static MyFlurry& getInstance();

  // Makes the wrapper once: MyFlurryForIos on iOS, else MyFlurryForAndroid.
  void initialize();
  // Disposes the wrapper, if there is one, and forgets it.
  void dispose();

  // The wrapper; null until initialize.
  std::unique_ptr<FlurryPackageAne> flurry;

  bool isSupported() override;
  void setAppVersion(const std::string& version) override;
  std::string flurryAgentVersion() override;
  int sessionContinueSeconds() override;
  void setSessionContinueSeconds(int seconds) override;
  bool secureTransportEnabled() override;
  void setSecureTransportEnabled(bool on) override;
  void startSession(const std::string& key) override;
  void endSession() override;
  void logEvent(const std::string& name, const json& parameters = nullptr) override;
  void logError(const std::string& id, const std::string& message) override;
  void startTimedEvent(const std::string& name, const json& parameters = nullptr) override;
  void endTimedEvent(const std::string& name, const json& parameters = nullptr) override;
  void setUserId(const std::string& id) override;
  void setUserAge(int age) override;
  void setUserGender(const std::string& gender) override;
  void setLocation(double latitude, double longitude, double horizontalAccuracy, double verticalAccuracy) override;
  bool eventLoggingEnabled() override;
  void setEventLoggingEnabled(bool on) override;

private:
  MyFlurry() = default;
  // The wrapper, or null (with an error line) when used before initialize.
  Iflurry* wrapper(const char* op);
};

}  // namespace lib
