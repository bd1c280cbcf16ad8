#include "platform/file_storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/escape.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/regular_file.h"
#include "platform/storage_text.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kStoreSuffix = ".json";
// A temporary file is its store's file name, the mark and the letters or digits that mkostemp
// puts in place of as many X.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kUniqueLetters = 6;

// Letters, digits, '_' and '-' stay; every other byte becomes %XX, and the empty name "%".
// The escape is one-to-one, so two stores never share a file, and no name can hold '/' or
// start with '.'.
std::string escapeName(const std::string& name) { return name.empty() ? "%" : percentEncode(name, "_-"); }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether escapeName gives this text for some name: the name it would stand for is escaped
// again and must come out the same.
bool isEscapedName(std::string_view escaped) {
  std::string name;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '%') {
      name += escaped[i];
      continue;
    }
    const int high = i + 2 < escaped.size() ? hexValue(escaped[i + 1]) : -1;
    const int low = i + 2 < escaped.size() ? hexValue(escaped[i + 2]) : -1;
    if (high < 0 || low < 0) {
      name.clear();  // a '%' that escapes nothing: only the empty name's "%" has one
      break;
    }
    name += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return escapeName(name) == escaped;
}

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string errnoText() { return std::strerror(errno); }

// The whole file, or the reason it could not be read. A missing file reads as empty text.
// Only a regular file is read, and only up to the size limit: a FIFO would hold the start up
// for good and a device might never end.
bool readFile(const std::string& path, std::string& text, std::string& why, bool& missing) {
  if (readRegularFile(path, kMaxStoreBytes, text, why)) return true;
  std::error_code ec;
  missing = fs::status(path, ec).type() == fs::file_type::not_found;
  return missing;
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

// Why a file's content is not a store; empty when it is one. Keys whose values cannot be read
// (not plain, out of range, not UTF-8) are not the whole file's fault: load drops them one by one.
std::string whyNotAStore(const std::string& text, json& data) {
  if (std::string why = whyTooDeep(text); !why.empty()) return why;
  if (!parseStoreText(text, data)) return "not valid JSON";
  if (!data.is_object()) return "not a JSON object";
  return {};
}

// Moves a broken file out of the way, keeping every earlier one; the new name, or empty on
// failure. The count has no end, so an old pile of copies never costs the newest one.
std::string moveAside(const std::string& path) {
  for (unsigned long long n = 1;; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    if (ec && ec != std::errc::no_such_file_or_directory) return {};
    return ::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
  }
}

}  // namespace

std::string storeFileName(const std::string& store) { return escapeName(store) + std::string(kStoreSuffix); }

std::string temporaryFileTemplate(const std::string& store) {
  return storeFileName(store) + std::string(kTemporaryMark) + std::string(kUniqueLetters, 'X');
}

bool isTemporaryFileName(const std::string& name) {
  const std::size_t tail = kTemporaryMark.size() + kUniqueLetters;
  if (name.size() <= tail + kStoreSuffix.size()) return false;
  const std::string_view file = std::string_view(name).substr(0, name.size() - tail);
  if (name.compare(file.size(), kTemporaryMark.size(), kTemporaryMark) != 0) return false;
  for (std::size_t i = name.size() - kUniqueLetters; i < name.size(); ++i)
    if (!isLetterOrDigit(name[i])) return false;
  return file.ends_with(kStoreSuffix) && isEscapedName(file.substr(0, file.size() - kStoreSuffix.size()));
}

FileStorage::FileStorage(std::string dir) : dir_(std::move(dir)) {
  // Temporary files of writes that a kill cut off; the stores themselves are intact. Only one
  // game runs on a directory (the app locks it), so none of them is still being written.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir_, ec)) {
    std::error_code kind;
    if (isTemporaryFileName(entry.path().filename().string()) && entry.symlink_status(kind).type() == fs::file_type::regular)
      fs::remove(entry.path(), ec);
  }
}

std::string FileStorage::pathOf(const std::string& store) const {
  return (fs::path(dir_) / storeFileName(store)).string();
}

json& FileStorage::load(const std::string& store) {
  auto cached = cache_.find(store);
  if (cached != cache_.end()) return cached->second;
  json& data = cache_[store] = json::object();
  const std::string path = pathOf(store);
  auto error = [&](const std::string& what) {
    logLine("Error Log:\tstorage: store \"" + store + "\" (" + path + ") " + what);
  };

  std::string text, why;
  bool missing = false;
  if (!readFile(path, text, why, missing)) {
    // A passing fault (too many open files, EIO, ENOMEM): the file may well be sound, so it
    // stays, and no write of this run may replace it with what little this run knows.
    unwritable_.insert(store);
    error("could not be read: " + why + "; it is left in place and not written in this run; starting empty");
    return data;
  }
  if (missing) return data;
  json parsed;
  why = whyNotAStore(text, parsed);
  if (why.empty()) {
    for (auto it = parsed.begin(); it != parsed.end();) {
      if (std::string bad = whyNotStorable(it.key(), it.value()); !bad.empty()) {
        error("key " + json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + " ignored: " + bad);
        it = parsed.erase(it);
      } else {
        ++it;
      }
    }
    return data = std::move(parsed);
  }
  std::string aside = moveAside(path);
  if (aside.empty()) unwritable_.insert(store);
  error("is unreadable: " + why +
        (aside.empty() ? "; it could not be moved aside and is not written in this run" : "; moved aside to " + aside) +
        "; starting empty");
  return data;
}

namespace {

void logWriteFailure(const std::string& store, const std::string& path, const std::string& why) {
  logLine("Error Log:\tstorage: could not write store \"" + store + "\" to " + path + ": " + why);
}

}  // namespace

bool FileStorage::write(const std::string& store, json& data, json next) {
  // A store the next start would refuse to read is not written, nor kept: every later save of
  // the store would fail with it.
  if (next.dump(1).size() + 1 > kMaxStoreBytes) {
    logWriteFailure(store, pathOf(store), "it would be larger than " + std::to_string(kMaxStoreBytes) + " bytes");
    return false;
  }
  // The running game has the change whether or not it reaches the disk now; a write that fails
  // is made by the next one of this store that succeeds, since each writes the whole store.
  data = std::move(next);
  if (unwritable_.contains(store)) {
    logWriteFailure(store, pathOf(store), "its file could not be read at the start, so it is kept as it is");
    return false;
  }
  if (save(store)) {
    pending_.erase(store);
    return true;
  }
  pending_.insert(store);
  return false;
}

bool FileStorage::save(const std::string& store) {
  const std::string path = pathOf(store);
  auto fail = [&](const std::string& why) {
    logWriteFailure(store, path, why);
    return false;
  };
  const std::string text = cache_[store].dump(1) + "\n";
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) return fail(ec.message());
  std::string tmp = (fs::path(dir_) / temporaryFileTemplate(store)).string();
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail(errnoText());
  bool written = writeAll(fd, text) && ::fsync(fd) == 0;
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

bool FileStorage::flushPending() {
  for (auto it = pending_.begin(); it != pending_.end();)
    it = save(*it) ? pending_.erase(it) : std::next(it);
  return pending_.empty();
}

DirectoryLock::DirectoryLock(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string path = (fs::path(dir) / ".lock").string();
  // flock takes a read-only descriptor as well, so a .lock this user cannot write (left by a
  // run under sudo) or a directory of that name still locks; every game opens the same thing,
  // so they exclude each other whichever way each one opened it. Never through a symlink, and
  // never waiting on a FIFO.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | kFlags);
  const auto cannot = [&] { return "cannot lock the data directory " + dir + " (" + path + ": " + errnoText() + ")"; };
  if (fd_ < 0) {
    why_ = cannot();
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  busy_ = errno == EWOULDBLOCK;
  why_ = busy_ ? "the data directory " + dir + " is in use by another running game" : cannot();
  ::close(fd_);
  fd_ = -1;
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
