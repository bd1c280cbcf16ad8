#pragma once
// The text of a store file read as JSON, so that a value that cannot be read costs its own key
// and not the whole store.
#include <string>
#include <string_view>

#include "platform/storage.h"

namespace platform {

// Reads a JSON text (after a byte order mark, if any). A value that keeps to the grammar but
// means nothing a store can hold comes through as itself for whyNotStorable to refuse, key by
// key: a number out of range as an infinity, a lone escaped surrogate (and any byte that is no
// UTF-8) as bytes that are no UTF-8. False when the text breaks the grammar. Nesting is not
// bounded here: the caller refuses deep texts first (whyTooDeep).
bool parseStoreText(std::string_view text, json& out);

}  // namespace platform
