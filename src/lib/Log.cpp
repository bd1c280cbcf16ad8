/*
 * Builds each console line in full before a single platform::logLine call; JSON strings print
 * without quotes, while arrays and objects are dumped as JSON.
 */
#include "lib/Log.h"

#include "platform/log.h"

namespace lib {

std::string textOf(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_structured()) return v.dump();
  // A value for which toText has no text prints as "null".
  return toText(v).value_or("null");
}

void Log::write(const char* prefix, std::initializer_list<std::string> texts) {
  std::string line = prefix;
  for (const auto& t : texts) line += t + " ";
  platform::logLine(line);
}

void traceLine(std::initializer_list<std::string> texts) {
  std::string line;
  bool first = true;
  for (const auto& t : texts) {
    if (!first) line += ' ';
    line += t;
    first = false;
  }
  platform::logLine(line);
}

}  // namespace lib
