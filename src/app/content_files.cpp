#include "app/content_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace app {

namespace fs = std::filesystem;

std::vector<fs::path> jsonFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path());
  std::sort(out.begin(), out.end());
  return out;
}

void loadContentFiles(const std::vector<fs::path>& files, rt::Library& library, rt::TimelineDef& document) {
  for (const auto& file : files) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!fs::is_regular_file(file, ec) || !in) throw rt::ContentError(file.string() + ": cannot be read");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw rt::ContentError(file.string() + ": cannot be read");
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
