#pragma once
// JSON texts that come from outside the game: the configuration, the promotion list, store files.
#include <string>
#include <string_view>

namespace platform {

// Deeper than anything the game reads or writes itself (the promotion list nests three levels).
inline constexpr int kMaxJsonDepth = 16;

// Why a text is refused before it is parsed: it opens more than kMaxJsonDepth arrays or objects
// inside one another. Parsing a deep text is safe, but copying, comparing and printing the tree
// recurse once per level and would run out of stack. Empty when the text may be parsed.
std::string whyTooDeep(std::string_view text);

// Whether the bytes are well-formed UTF-8, as every JSON text must be.
bool isUtf8(const std::string& text);

}  // namespace platform
