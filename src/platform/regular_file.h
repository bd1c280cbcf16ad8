#pragma once
// Reading a whole file that content names (art, timeline data) without being held up by it.
#include <cstddef>
#include <string>

namespace platform {

// The bytes of a regular file (or a symlink to one) of at most maxBytes, in text; false with
// the reason in why for anything else: a missing file, a FIFO, a device, a directory, a larger
// file. Nothing blocks: a FIFO's open would wait for a writer for good.
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& why);

}  // namespace platform
