// The layers of CMakeLists.txt point down only: a source file may include headers of its own
// layer and of the layers that layer links, directly or through others, and of no other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(ESC_TEST_DIR) / "..";

std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Folder under src/ -> the folders it may include from (itself among them).
using Layers = std::map<std::string, std::set<std::string>>;

// From the build: `esc_layer(target folder deps...)`, `target_link_libraries(target PUBLIC deps...)`
// and `target_sources(target ... src/folder/...)`; a target made otherwise (esc_app) has the
// folder of its name.
Layers layersOf(const std::string& cmake) {
  std::map<std::string, std::string> folder;                 // target -> folder
  std::map<std::string, std::vector<std::string>> links;     // target -> targets
  std::map<std::string, std::vector<std::string>> extra;     // target -> more folders
  auto words = [](const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
  };
  const std::regex layer(R"(esc_layer\((\w+)\s+([\w/]+)([^)]*)\))");
  for (std::sregex_iterator it(cmake.begin(), cmake.end(), layer), end; it != end; ++it) {
    folder[(*it)[1]] = (*it)[2];
    for (const auto& w : words((*it)[3])) links[(*it)[1]].push_back(w);
  }
  const std::regex linked(R"(target_link_libraries\((esc_\w+)\s+PUBLIC([^)]*)\))");
  for (std::sregex_iterator it(cmake.begin(), cmake.end(), linked), end; it != end; ++it) {
    const std::string t = (*it)[1];
    if (!folder.count(t)) folder[t] = t.substr(4);
    for (const auto& w : words((*it)[2])) links[t].push_back(w);
  }
  // Sources globbed from a subfolder into a layer's target (the rooms into the game).
  const std::regex glob(R"(file\(GLOB\s+(\w+)[^)]*src/([\w/]+)/\*\.cpp\))");
  const std::regex sources(R"(target_sources\((esc_\w+)\s+PRIVATE\s+\$\{(\w+)\}\))");
  std::map<std::string, std::string> globs;
  for (std::sregex_iterator it(cmake.begin(), cmake.end(), glob), end; it != end; ++it) globs[(*it)[1]] = (*it)[2];
  for (std::sregex_iterator it(cmake.begin(), cmake.end(), sources), end; it != end; ++it)
    if (globs.count((*it)[2])) extra[(*it)[1]].push_back(globs[(*it)[2]]);

  Layers out;
  for (const auto& [target, dir] : folder) {
    std::set<std::string> allowed;
    std::vector<std::string> todo{target};
    std::set<std::string> seen;
    while (!todo.empty()) {
      const std::string t = todo.back();
      todo.pop_back();
      if (!seen.insert(t).second || !folder.count(t)) continue;
      allowed.insert(folder[t]);
      for (const auto& f : extra[t]) allowed.insert(f);
      for (const auto& l : links[t]) todo.push_back(l);
    }
    out[dir] = allowed;
    for (const auto& f : extra[target]) out[f] = allowed;
  }
  return out;
}

// The layer folder a path under src/ belongs to: the longest known folder that starts it.
std::string layerOf(const Layers& layers, const std::string& path) {
  std::string best;
  for (const auto& [dir, allowed] : layers)
    if (path.starts_with(dir + "/") && dir.size() > best.size()) best = dir;
  return best;
}

// Every include of a layer's header that the including file's layer may not reach.
std::vector<std::string> upwardIncludes(const Layers& layers, const fs::path& src) {
  std::vector<std::string> out;
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp")) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const std::string rel = f.lexically_relative(src).generic_string();
    const std::string own = layerOf(layers, rel);
    if (own.empty()) continue;
    std::istringstream in(readAll(f));
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      ++n;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = layerOf(layers, m[1]);
      if (!target.empty() && !layers.at(own).count(target))
        out.push_back(rel + ":" + std::to_string(n) + " (" + own + ") includes " + m[1].str() + " (" + target + ")");
    }
  }
  return out;
}

TEST(Layers, TheBuildGivesEveryFolderItsLayers) {
  const Layers layers = layersOf(readAll(kRoot / "CMakeLists.txt"));
  ASSERT_TRUE(layers.count("runtime") && layers.count("game") && layers.count("app") && layers.count("game/rooms"));
  EXPECT_EQ(layers.at("runtime"), (std::set<std::string>{"runtime", "platform"}));
  EXPECT_TRUE(layers.at("game/rooms").count("ads") && !layers.at("game").count("render"));
  EXPECT_TRUE(layers.at("app").count("render") && layers.at("app").count("game"));
}

TEST(Layers, NoSourceIncludesALayerAboveItsOwn) {
  const Layers layers = layersOf(readAll(kRoot / "CMakeLists.txt"));
  EXPECT_EQ(upwardIncludes(layers, kRoot / "src"), std::vector<std::string>{});
}

TEST(Layers, AnUpwardIncludeIsFound) {
  const Layers layers = layersOf(readAll(kRoot / "CMakeLists.txt"));
  EXPECT_EQ(upwardIncludes(layers, fs::path(ESC_TEST_DIR) / "app" / "layer_fixture"),
            std::vector<std::string>{"runtime/upward.h:3 (runtime) includes game/game_document.h (game)"});
}

}  // namespace
