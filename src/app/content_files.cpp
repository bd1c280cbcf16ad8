#include "app/content_files.h"

#include <algorithm>
#include <limits>

#include "platform/regular_file.h"
#include "render/art_cache.h"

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
    // Only a regular file, opened without blocking: a FIFO named like data would hold the start up.
    std::string text, why;
    if (!platform::readRegularFile(file.string(), std::numeric_limits<std::size_t>::max(), text, why))
      throw rt::ContentError(file.string() + ": cannot be read: " + why);
    nlohmann::json data;
    try {
      data = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
      throw rt::ContentError(file.string() + ": not valid JSON: " + e.what());
    }
    rt::loadContent(data, file.string(), library, document);
  }
  // A cycle or a chain may run through symbols of several files: looked for once all are in.
  rt::checkNesting(library);
}

fs::path artDir(const fs::path& contentDir) { return contentDir / "art"; }

bool artExists(const fs::path& contentDir, const std::string& art) {
  fs::path rel(art);
  if (art.empty() || rel.is_absolute() || art.find('\\') != std::string::npos) return false;
  for (const auto& part : rel)
    if (part == ".." || part == ".") return false;
  // Art that the renderer would refuse is as good as none.
  std::string svg, why;
  return render::readArtFile((artDir(contentDir) / (art + ".svg")).string(), svg, why);
}

}  // namespace app
