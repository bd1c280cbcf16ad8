/*
 * Routes analytics operations through two layers that share one interface. MyFlurry is the single
 * front: it looks up its wrapper and passes the call on, or gives a neutral value when there is
 * none. FlurryPackageAne turns the call into a function name and an argument list for the native
 * bridge and converts the reply. Initialize must come before the other operations; dispose drops
 * the wrapper, after which initialize can make a new one.
 */
#include "lib/MyFlurry.h"

#include "lib/LibConsts.h"
#include "lib/Log.h"

namespace lib {

// ---- the wrapper: every member is one call of the package ----

void FlurryPackageAne::dispose() {
  // The bridge is released before the base is disposed; a later call on package_ would create a
  // new context.
  package_.release();
  Ane::dispose();
}

bool FlurryPackageAne::isSupported() { return toBoolean(package_.call("isSupported")); }
void FlurryPackageAne::setAppVersion(const std::string& v) { package_.call("setAppVersion", {v}); }
std::string FlurryPackageAne::flurryAgentVersion() { return toText(package_.call("getFlurryAgentVersion")).value_or(""); }
int FlurryPackageAne::sessionContinueSeconds() { return toInt(package_.call("getSessionContinueSeconds")); }
void FlurryPackageAne::setSessionContinueSeconds(int s) { package_.call("setSessionContinueSeconds", {s}); }
bool FlurryPackageAne::secureTransportEnabled() { return toBoolean(package_.call("getSecureTransportEnabled")); }
void FlurryPackageAne::setSecureTransportEnabled(bool on) { package_.call("setSecureTransportEnabled", {on}); }
void FlurryPackageAne::startSession(const std::string& key) { package_.call("startSession", {key}); }
void FlurryPackageAne::endSession() { package_.call("endSession"); }
// Parameters that the caller leaves out travel as a JSON null, so the package still gets two
// arguments.
void FlurryPackageAne::logEvent(const std::string& name, const json& p) { package_.call("logEvent", {name, p}); }
void FlurryPackageAne::logError(const std::string& id, const std::string& m) { package_.call("logError", {id, m}); }
void FlurryPackageAne::startTimedEvent(const std::string& name, const json& p) {
  package_.call("startTimedEvent", {name, p});
}
void FlurryPackageAne::endTimedEvent(const std::string& name, const json& p) {
  package_.call("endTimedEvent", {name, p});
}
void FlurryPackageAne::setUserId(const std::string& id) { package_.call("setUserId", {id}); }
void FlurryPackageAne::setUserAge(int age) { package_.call("setUserAge", {age}); }
void FlurryPackageAne::setUserGender(const std::string& g) { package_.call("setUserGender", {g}); }
// The argument list is positional: latitude, longitude, then horizontal and vertical accuracy.
void FlurryPackageAne::setLocation(double lat, double lon, double h, double v) {
  package_.call("setLocation", {lat, lon, h, v});
}
bool FlurryPackageAne::eventLoggingEnabled() { return toBoolean(package_.call("getEventLoggingEnabled")); }
void FlurryPackageAne::setEventLoggingEnabled(bool on) { package_.call("setEventLoggingEnabled", {on}); }

// ---- the client ----

MyFlurry& MyFlurry::getInstance() {
  // Built on the first call and kept until the program ends; the wrapper inside it comes only with
  // initialize.
  static MyFlurry instance;
  return instance;
}

void MyFlurry::initialize() {
  // A repeated call keeps the existing wrapper and its native context.
  if (flurry) return;
  // Both classes inherit the same code, so the branch changes the wrapper's type, not its
  // behaviour.
  if (LibConsts::isIOS) flurry = std::make_unique<MyFlurryForIos>();
  else flurry = std::make_unique<MyFlurryForAndroid>();
  flurry->initialize();
}

void MyFlurry::dispose() {
  // The wrapper is disposed while the pointer still holds it; a second call finds null and does
  // nothing.
  if (flurry) flurry->dispose();
  flurry.reset();
}

// op only names the operation in the error line. Nothing is thrown or queued: an operation used
// before initialize is lost, and the caller must test the result for null.
Iflurry* MyFlurry::wrapper(const char* op) {
  if (!flurry) Log::error("MyFlurry." + std::string(op) + ": not initialised");
  return flurry.get();
}

bool MyFlurry::isSupported() {
  Iflurry* w = wrapper("isSupported");
  // False also stands for a missing wrapper, which the caller cannot tell from an unsupported
  // package.
  return w && w->isSupported();
}
void MyFlurry::setAppVersion(const std::string& v) {
  if (Iflurry* w = wrapper("setAppVersion")) w->setAppVersion(v);
}
std::string MyFlurry::flurryAgentVersion() {
  Iflurry* w = wrapper("flurryAgentVersion");
  return w ? w->flurryAgentVersion() : "";
}
int MyFlurry::sessionContinueSeconds() {
  Iflurry* w = wrapper("sessionContinueSeconds");
  // Zero can mean that there is no wrapper, not only a zero reported by the package.
  return w ? w->sessionContinueSeconds() : 0;
}
void MyFlurry::setSessionContinueSeconds(int s) {
  if (Iflurry* w = wrapper("setSessionContinueSeconds")) w->setSessionContinueSeconds(s);
}
bool MyFlurry::secureTransportEnabled() {
  Iflurry* w = wrapper("secureTransportEnabled");
  return w && w->secureTransportEnabled();
}
void MyFlurry::setSecureTransportEnabled(bool on) {
  if (Iflurry* w = wrapper("setSecureTransportEnabled")) w->setSecureTransportEnabled(on);
}
void MyFlurry::startSession(const std::string& key) {
  if (Iflurry* w = wrapper("startSession")) w->startSession(key);
}
void MyFlurry::endSession() {
  if (Iflurry* w = wrapper("endSession")) w->endSession();
}
void MyFlurry::logEvent(const std::string& name, const json& p) {
  if (Iflurry* w = wrapper("logEvent")) w->logEvent(name, p);
}
void MyFlurry::logError(const std::string& id, const std::string& m) {
  if (Iflurry* w = wrapper("logError")) w->logError(id, m);
}
void MyFlurry::startTimedEvent(const std::string& name, const json& p) {
  if (Iflurry* w = wrapper("startTimedEvent")) w->startTimedEvent(name, p);
}
void MyFlurry::endTimedEvent(const std::string& name, const json& p) {
  if (Iflurry* w = wrapper("endTimedEvent")) w->endTimedEvent(name, p);
}
void MyFlurry::setUserId(const std::string& id) {
  if (Iflurry* w = wrapper("setUserId")) w->setUserId(id);
}
void MyFlurry::setUserAge(int age) {
  if (Iflurry* w = wrapper("setUserAge")) w->setUserAge(age);
}
void MyFlurry::setUserGender(const std::string& g) {
  if (Iflurry* w = wrapper("setUserGender")) w->setUserGender(g);
}
void MyFlurry::setLocation(double lat, double lon, double h, double v) {
  if (Iflurry* w = wrapper("setLocation")) w->setLocation(lat, lon, h, v);
}
bool MyFlurry::eventLoggingEnabled() {
  Iflurry* w = wrapper("eventLoggingEnabled");
  return w && w->eventLoggingEnabled();
}
void MyFlurry::setEventLoggingEnabled(bool on) {
  // A setting made before initialize is not remembered for the wrapper made later.
  if (Iflurry* w = wrapper("setEventLoggingEnabled")) w->setEventLoggingEnabled(on);
}

}  // namespace lib
