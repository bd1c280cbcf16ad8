#pragma once
// The one place where loosely typed values (configuration, stored data) become typed ones.
// Every function is total: any input gives a defined result.
#include <nlohmann/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lib {

using json = nlohmann::json;
// A text that may be null (no text at all, as opposed to "").
using Text = std::optional<std::string>;

// Cut toward zero to a 32-bit integer: NaN and infinities give 0, values out of range
// wrap modulo 2^32 (so 2^31 reads as -2^31).
std::int32_t toInt32(double v);
// Number value: null 0, false 0, true 1, a string holding a decimal number (blanks around
// it allowed, "" is 0) that number, anything else NaN.
double toNumber(const json& v);
// toInt32(toNumber(v)).
std::int32_t toInt(const json& v);
// null, false, 0 and "" are false; every other value is true (also "false" and "0").
bool toBoolean(const json& v);
// A string unchanged, null stays null, a number or Boolean becomes its text form.
// Arrays and objects have no text form: null.
Text toText(const json& v);
// The shortest text that reads back as the same number ("5", "2.5", "1e+21").
std::string numberText(double v);
// The parts of a text between the separators: "a|b|" gives "a", "b" and "".
std::vector<std::string> split(const std::string& text, char at);

}  // namespace lib
