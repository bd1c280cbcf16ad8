#pragma once
// Console lines. Log::traced and Log::error write "Traced Log:" or "Error Log:", a tab, then
// each value's text followed by one blank; trace() is the plain line, values joined by a blank.
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

#include "lib/Conversions.h"

namespace lib {

inline std::string textOf(const std::string& s) { return s; }
inline std::string textOf(std::string_view s) { return std::string(s); }
inline std::string textOf(const char* s) { return s ? s : "null"; }
inline std::string textOf(bool b) { return b ? "true" : "false"; }
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string textOf(T v) {
  return std::to_string(v);
}
inline std::string textOf(double v) { return numberText(v); }
inline std::string textOf(const Text& t) { return t ? *t : "null"; }
std::string textOf(const json& v);

class Log {
public:
  Log() = delete;
  template <class... Ts>
  static void traced(const Ts&... values) {
    write("Traced Log:\t", {textOf(values)...});
  }
  template <class... Ts>
  static void error(const Ts&... values) {
    write("Error Log:\t", {textOf(values)...});
  }

private:
  static void write(const char* prefix, std::initializer_list<std::string> texts);
};

void traceLine(std::initializer_list<std::string> texts);
template <class... Ts>
void trace(const Ts&... values) {
  traceLine({textOf(values)...});
}

}  // namespace lib
