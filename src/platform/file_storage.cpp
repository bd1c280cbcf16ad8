#include "platform/file_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/escape.h"
#include "platform/log.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Letters, digits, '_' and '-' stay; every other byte becomes %XX, and the empty name "%".
// The escape is one-to-one, so two stores never share a file, and no name can hold '/' or
// start with '.'.
std::string escapeName(const std::string& name) { return name.empty() ? "%" : percentEncode(name, "_-"); }

std::string errnoText() { return std::strerror(errno); }

// The whole file, or the reason it could not be read. A missing file reads as empty text.
bool readFile(const std::string& path, std::string& text, std::string& why, bool& missing) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    missing = errno == ENOENT;
    why = errnoText();
    return missing;
  }
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      why = errnoText();
      ::close(fd);
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Why a file's content is not a store; empty when it is one.
std::string whyNotAStore(const json& data) {
  if (data.is_discarded()) return "not valid JSON";
  if (!data.is_object()) return "not a JSON object";
  for (const auto& [key, value] : data.items()) {
    if (std::string why = whyNotStorable(key, value); !why.empty()) return "key \"" + key + "\": " + why;
  }
  return {};
}

// Moves a broken file out of the way, keeping earlier ones; the new name, or empty on failure.
std::string moveAside(const std::string& path) {
  for (int n = 1; n < 1000; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    return {};
  }
  return {};
}

}  // namespace

FileStorage::FileStorage(std::string dir) : dir_(std::move(dir)) {}

std::string FileStorage::pathOf(const std::string& store) const {
  return (fs::path(dir_) / (escapeName(store) + ".json")).string();
}

json& FileStorage::load(const std::string& store) {
  auto cached = cache_.find(store);
  if (cached != cache_.end()) return cached->second;
  json& data = cache_[store] = json::object();
  const std::string path = pathOf(store);

  // Temporary files of writes that a crash interrupted; the store itself is intact.
  std::error_code ec;
  const std::string tmpPrefix = fs::path(path).filename().string() + ".tmp-";
  for (const auto& entry : fs::directory_iterator(dir_, ec)) {
    if (entry.path().filename().string().starts_with(tmpPrefix)) fs::remove(entry.path(), ec);
  }

  std::string text, why;
  bool missing = false;
  if (readFile(path, text, why, missing)) {
    if (missing) return data;
    json parsed = json::parse(text, nullptr, false);
    why = whyNotAStore(parsed);
    if (why.empty()) return data = std::move(parsed);
  }
  std::string aside = moveAside(path);
  logLine("Error Log:\tstorage: store \"" + store + "\" (" + path + ") is unreadable: " + why +
          (aside.empty() ? "; it could not be moved aside" : "; moved aside to " + aside) +
          "; starting empty");
  return data;
}

bool FileStorage::write(const std::string& store, json& data, json next) {
  const std::string path = pathOf(store);
  auto fail = [&](const std::string& why) {
    logLine("Error Log:\tstorage: could not write store \"" + store + "\" to " + path + ": " + why);
    return false;
  };
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) return fail(ec.message());
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail(errnoText());
  bool written = writeAll(fd, next.dump(1) + "\n") && ::fsync(fd) == 0;
  std::string why = written ? "" : errnoText();
  if (::close(fd) != 0 && written) {
    written = false;
    why = errnoText();
  }
  if (written && ::rename(tmp.c_str(), path.c_str()) != 0) {
    written = false;
    why = errnoText();
  }
  if (!written) {
    ::unlink(tmp.c_str());
    return fail(why);
  }
  // The file holds the new store now, even while the rename has yet to reach the disk.
  data = std::move(next);
  return syncDirectory(dir_) || fail(errnoText());
}

std::optional<json> FileStorage::get(const std::string& store, const std::string& key) {
  const json& data = load(store);
  auto found = data.find(key);
  if (found == data.end()) return std::nullopt;
  return *found;
}

bool FileStorage::set(const std::string& store, const std::string& key, const json& value) {
  if (std::string why = whyNotStorable(key, value); !why.empty()) {
    logLine("Error Log:\tstorage: refused to store \"" + key + "\" in \"" + store + "\": " + why);
    return false;
  }
  json& data = load(store);
  json next = data;
  next[key] = value;
  return write(store, data, std::move(next));
}

bool FileStorage::remove(const std::string& store, const std::string& key) {
  json& data = load(store);
  if (!data.contains(key)) return true;
  json next = data;
  next.erase(key);
  return write(store, data, std::move(next));
}

bool FileStorage::clear(const std::string& store) {
  return write(store, load(store), json::object());
}

json FileStorage::all(const std::string& store) { return load(store); }

}  // namespace platform
