// A store file as a crash, a disk or a hand left it: read, then written over, with nothing
// worse than a store moved aside or a key that cannot be read left out; every key that was read
// is written again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_storage.h"
#include "platform/log.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEcho(false);
  platform::clearLogRecord();
  static const fs::path dir = fs::temp_directory_path() / ("escape-fuzz-store-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  platform::json kept;
  {
    platform::FileStorage storage(dir.string());
    std::ofstream(storage.pathOf("Marlwick_kqv_origin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    storage.get("Marlwick_kqv_origin", "level2");
    kept = storage.all("Marlwick_kqv_origin");
    storage.set("Marlwick_kqv_origin", "level3", true);
  }
  kept["level3"] = true;
  platform::FileStorage again(dir.string());
  if (again.all("Marlwick_kqv_origin") != kept) __builtin_trap();  // the write, or a key that was read, was lost
  return 0;
}
