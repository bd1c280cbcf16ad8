#include "app/content_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace app {

namespace fs = std::filesystem;

std::vector<fs::path> jsonFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path());
  // A folder that could not be listed (too many open files, say) would show as missing symbols.
  if (ec) throw rt::ContentError(dir.string() + ": cannot be listed: " + ec.message());
  std::sort(out.begin(), out.end());
  return out;
}

void loadContentFiles(const std::vector<fs::path>& files, rt::Library& library, rt::TimelineDef& document) {
  for (const auto& file : files) {
    std::error_code ec;
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    const int openError = errno;
    auto unreadable = [&](const std::string& why) { return rt::ContentError(file.string() + ": cannot be read: " + why); };
    if (!in) throw unreadable(openError ? std::strerror(openError) : "it could not be opened");
    if (!fs::is_regular_file(file, ec)) throw unreadable(ec ? ec.message() : "it is not a regular file");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw unreadable(errno ? std::strerror(errno) : "a read failed");
    nlohmann::json data;
    try {
      data = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
      throw rt::ContentError(file.string() + ": not valid JSON: " + e.what());
    }
    rt::loadContent(data, file.string(), library, document);
  }
}

fs::path artDir(const fs::path& contentDir) { return contentDir / "art"; }

bool artExists(const fs::path& contentDir, const std::string& art) {
  fs::path rel(art);
  if (art.empty() || rel.is_absolute() || art.find('\\') != std::string::npos) return false;
  for (const auto& part : rel)
    if (part == ".." || part == ".") return false;
  std::error_code ec;
  return fs::is_regular_file(artDir(contentDir) / (art + ".svg"), ec);
}

}  // namespace app
