/*
 * Percent-encodes text byte by byte, keeping ASCII letters, digits and the characters the caller
 * lists as plain. A zero byte is escaped even if listed.
 */
#include "platform/escape.h"

namespace platform {

std::string percentEncode(const std::string& text, std::string_view plain) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                (c != 0 && plain.find(static_cast<char>(c)) != std::string_view::npos);
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first: a space, 0x20, becomes %20.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace platform
