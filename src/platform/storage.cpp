/*
 * Checks the key first and then the value by its JSON type, and reports only the first obstacle
 * found.
 */
#include "platform/storage.h"

#include <cmath>

#include "platform/json_text.h"

namespace platform {

std::string whyNotStorable(const std::string& key, const json& value) {
  if (!isUtf8(key)) return "the key is not valid UTF-8";
  switch (value.type()) {
    case json::value_t::null:
    case json::value_t::boolean:
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return {};
    case json::value_t::number_float:
      // JSON has no spelling for NaN or infinity, so such a number could not be written as JSON
      // text and read back.
      return std::isfinite(value.get<double>()) ? std::string() : "the number is not finite";
    case json::value_t::string:
      return isUtf8(value.get_ref<const std::string&>()) ? std::string() : "the text is not valid UTF-8";
    default:
      return std::string("a ") + value.type_name() + " is not a plain value";
  }
}

}  // namespace platform
