/*
 * Builds one text line per trace call and hands it to up to three outputs: the collected log, a
 * text field and the platform's log. The switches, the channel list and the error handler are
 * static state shared by all callers. Errors take a separate path: restriction builds a message,
 * error passes it to the handler, and the default handler throws, so a failed check can unwind the
 * caller.
 */
#include "lib/Debug.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

#include "lib/ReflectUtil.h"
#include "platform/log.h"
#include "runtime/display.h"

namespace lib {
namespace {

std::string localTimeHeader() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Keeps only the part within the current second: 12345 ms gives 345.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return Debug::timeHeader(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms));
}

}  // namespace

std::string Debug::timeHeader(int hours, int minutes, int seconds, int milliseconds) {
  return "[" + std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds) + ":" +
         std::to_string(milliseconds) + "]";
}

void Debug::write(const std::string& channel, std::initializer_list<std::string> values) {
  std::string line = showTime ? localTimeHeader() : "";
  if (!channel.empty()) line += "[" + channel + "]";
  bool first = true;
  for (const std::string& v : values) {
    if (!first) line += ",";
    line += v;
    first = false;
  }
  if (enabledLog) log += line + "\n";
  if (debugTextField) debugTextField->appendText(line + "\n");
  // The channel list filters the platform log alone; the two outputs above get the line whatever
  // its channel. Without a list every channel passes, while an empty list passes only lines that
  // have no channel.
  const bool listed =
      !channels || channel.empty() || std::find(channels->begin(), channels->end(), channel) != channels->end();
  if (DEBUG && listed) platform::logLine(line);
}

std::string Debug::getObjectValues(const json& object, const std::vector<std::string>& names) {
  std::string out = "Object";
  auto add = [&](const std::string& name, const json& v) { out += " " + name + "=" + textOf(v); };
  if (names.empty()) {
    if (object.is_object())
      for (const auto& [k, v] : object.items()) add(k, v);
  } else {
    // A requested name that is absent still appears, with the text of null. The contains test has
    // to come first, because operator[] on a const json object requires the key to exist.
    for (const std::string& n : names) add(n, object.is_object() && object.contains(n) ? object[n] : json());
  }
  return out;
}

std::string Debug::getObjectValues(const Reflectable& object, const std::vector<std::string>& names) {
  const TypeDescription& type = object.describeType();
  std::string out = type.name;
  if (names.empty()) {
    for (const PropertyInfo& p : type.propertys) out += " " + p.name + "=" + textOf(object.getProperty(p.name));
  } else {
    for (const std::string& n : names) out += " " + n + "=" + textOf(object.getProperty(n));
  }
  return out;
}

void Debug::traceObject(const std::string& channel, const json& object, const std::vector<std::string>& names) {
  trace(channel, "[" + getObjectValues(object, names) + "]");
}

void Debug::error(const std::string& message) {
  // No host page, so no browser console; the handler decides whether this ends here.
  if (errorHandler) errorHandler(message);
}

void Debug::restriction(const json& value, const std::optional<std::vector<ValueType>>& types) {
  // Null passes whatever the types are.
  if (value.is_null() || Util::isIn(value, types)) return;
  std::string names;
  if (types)
    for (ValueType t : *types) names += (names.empty() ? "" : ",") + std::string(Util::typeName(t));
  error("类型必须限定为[" + names + "]中的一个");
}

void Debug::defaultErrorHandler(const std::string& message) {
  // An empty message returns normally, so error() without an argument has no effect under this
  // handler.
  if (!message.empty()) throw std::runtime_error(message);
}

void Debug::reset() {
  channels.reset();
  // Gives up this reference only; the field lives on while another owner holds it.
  debugTextField.reset();
  DEBUG = LOCAL = enabledLog = enabledBrowserConsole = showTime = false;
  log.clear();
  errorHandler = defaultErrorHandler;
}

}  // namespace lib
