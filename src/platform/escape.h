#pragma once
#include <string>
#include <string_view>

namespace platform {

// Percent-encodes every byte but ASCII letters, digits and the bytes in `plain`, as %XX.
std::string percentEncode(const std::string& text, std::string_view plain);

}  // namespace platform
