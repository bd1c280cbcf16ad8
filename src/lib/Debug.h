#pragma once
// A channel logger for development. Every output is off unless a build switches it on.
// The browser console output has no host page here and stays off; there is no log upload.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/Log.h"
#include "lib/Util.h"

namespace rt {
class TextField;
}

namespace lib {

class Reflectable;

class Debug {
public:
  Debug() = delete;
  // Throws for a non-empty message.
  static void defaultErrorHandler(const std::string& message);

  // Channels whose lines reach the console; none: every channel.
  static inline std::optional<std::vector<std::string>> channels;
  // Receives every line when set.
  static inline std::shared_ptr<rt::TextField> debugTextField;
  static inline bool DEBUG = false;
  static inline bool LOCAL = false;
  // The collected log, while enabledLog is on.
  static inline std::string log;
  static inline bool enabledLog = false;
  static inline bool enabledBrowserConsole = false;
  static inline bool showTime = false;
  // Called by error(); by default it throws for a non-empty message.
  static inline std::function<void(const std::string&)> errorHandler = defaultErrorHandler;

  template <class... Ts>
  static void trace(const std::string& channel, const Ts&... values) {
    write(channel, {textOf(values)...});
  }
  template <class... Ts>
  static void traceAll(const Ts&... values) {
    write("", {textOf(values)...});
  }
  // "[" + getObjectValues(object, names) + "]" on the channel.
  static void traceObject(const std::string& channel, const json& object, const std::vector<std::string>& names = {});
  // The class name, then " name=value" for each name (every key without names).
  static std::string getObjectValues(const json& object, const std::vector<std::string>& names = {});
  static std::string getObjectValues(const Reflectable& object, const std::vector<std::string>& names = {});

  static void error(const std::string& message = "");
  // error() unless the value is null or an instance of one of the types.
  static void restriction(const json& value, const std::optional<std::vector<ValueType>>& types);

  static bool isNetWork() { return false; }
  static bool isBrower() { return false; }

  // "[h:m:s:ms]" without leading zeros.
  static std::string timeHeader(int hours, int minutes, int seconds, int milliseconds);
  // Every switch back to its default.
  static void reset();

private:
  static void write(const std::string& channel, std::initializer_list<std::string> values);
};

}  // namespace lib
