#include "app/documents.h"

#include <filesystem>
#include <vector>

#include "app/content_files.h"
#include "game/make_document.h"

namespace app {

// The game: every content file but the runner's own test document.
game::DocumentFactory defaultDocument() {
  return [](const std::string& dir) {
    game::Content content;
    std::vector<std::filesystem::path> files;
    for (const auto& f : jsonFiles(dir))
      if (f.lexically_relative(dir).begin()->string() != "test") files.push_back(f);
    loadContentFiles(files, *content.library, *content.timeline);
    return game::makeGameDocument(std::move(content));
  };
}

}  // namespace app
