/*
 * Checks JSON text without building a tree from it: one pass counts open brackets, and the JSON
 * library's own serialiser judges the encoding.
 */
#include "platform/json_text.h"

#include <nlohmann/json.hpp>

namespace platform {

std::string whyTooDeep(std::string_view text) {
  int depth = 0;
  bool inText = false;
  bool escaped = false;
  for (char c : text) {
    // Brackets inside a string are not nesting, and an escaped quote does not end it.
    if (inText) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return "it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return {};
}

bool isUtf8(const std::string& text) {
  // dump() throws type_error on malformed UTF-8 under its default strict handling.
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace platform
