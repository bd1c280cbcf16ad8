/*
 * Turns loosely typed JSON values into numbers, 32-bit integers, Booleans and texts by switching
 * on the stored type. An integer takes two steps: toNumber yields a double, NaN where there is no
 * number value, and toInt32 then maps that NaN to 0. The functions share no state, and a value
 * that does not fit shows in the result itself, as NaN or as no text.
 */
#include "lib/Conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace lib {

std::int32_t toInt32(double v) {
  if (!std::isfinite(v)) return 0;
  constexpr double kTwo32 = 4294967296.0;
  double m = std::fmod(std::trunc(v), kTwo32);  // exact for every double
  // fmod keeps the sign of its first argument, and casting a negative double to an unsigned type
  // is undefined. Example: -1 is lifted to 4294967295 here, and the signed cast below brings it
  // back to -1.
  if (m < 0) m += kTwo32;
  auto u = static_cast<std::uint32_t>(m);
  return static_cast<std::int32_t>(u);  // two's complement wrap (defined since C++20)
}

namespace {

double parseNumber(const std::string& s) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (b < e && blank(*b)) ++b;
  while (e > b && blank(e[-1])) --e;
  if (b == e) return 0;
  bool negative = false;
  if (*b == '+' || *b == '-') {
    negative = *b == '-';
    ++b;
    // from_chars accepts a minus sign itself, so without this test "--5" would read as 5.
    if (b == e || *b == '+' || *b == '-') return std::numeric_limits<double>::quiet_NaN();
  }
  double v = 0;
  auto [end, ec] = std::from_chars(b, e, v, std::chars_format::general);
  // Characters left over spoil the whole string: "5x" is NaN, not 5. A number out of range is let
  // through, because from_chars leaves v untouched then and strtod settles it below.
  if (end != e || (ec != std::errc() && ec != std::errc::result_out_of_range))
    return std::numeric_limits<double>::quiet_NaN();
  if (ec == std::errc::result_out_of_range) v = std::strtod(std::string(b, e).c_str(), nullptr);  // inf or 0
  return negative ? -v : v;
}

}  // namespace

double toNumber(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return 0;
    case json::value_t::boolean: return v.get<bool>() ? 1 : 0;
    case json::value_t::number_integer: return static_cast<double>(v.get<std::int64_t>());
    case json::value_t::number_unsigned: return static_cast<double>(v.get<std::uint64_t>());
    case json::value_t::number_float: return v.get<double>();
    case json::value_t::string: return parseNumber(v.get_ref<const std::string&>());
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

std::int32_t toInt(const json& v) { return toInt32(toNumber(v)); }

bool toBoolean(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return false;
    case json::value_t::boolean: return v.get<bool>();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: {
      double d = toNumber(v);
      // NaN counts as false, just as 0 does.
      return d != 0 && !std::isnan(d);
    }
    case json::value_t::string: return !v.get_ref<const std::string&>().empty();
    default: return true;
  }
}

std::string numberText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";  // also -0
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return ec == std::errc() ? std::string(buf.data(), end) : std::string("NaN");
}

Text toText(const json& v) {
  switch (v.type()) {
    case json::value_t::string: return v.get<std::string>();
    case json::value_t::boolean: return std::string(v.get<bool>() ? "true" : "false");
    case json::value_t::number_integer: return std::to_string(v.get<std::int64_t>());
    case json::value_t::number_unsigned: return std::to_string(v.get<std::uint64_t>());
    case json::value_t::number_float: return numberText(v.get<double>());
    default: return std::nullopt;
  }
}

std::vector<std::string> split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    // After a separator at the very end, from equals the size, which substr accepts, so the last
    // part is "". An empty text gives one empty part, not an empty list.
    std::size_t to = text.find(at, from);
    parts.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) return parts;
    from = to + 1;
  }
}

}  // namespace lib
