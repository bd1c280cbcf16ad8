#pragma once
// Reading the content folder: timeline data files (JSON) and the art beside them.
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/content.h"

namespace app {

// Every *.json file in dir and its sub-folders, sorted by path.
std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& dir);

// Reads and loads the files in order into one library and document timeline. A missing or
// unreadable file (only regular files are read), a JSON syntax error and bad data all throw
// rt::ContentError naming the file; symbols that place each other or nest too deep
// (rt::checkNesting) throw it naming them.
void loadContentFiles(const std::vector<std::filesystem::path>& files, rt::Library& library,
                      rt::TimelineDef& document);

// Whether content/art/<art>.svg is art the renderer draws (render::readArtFile); names that
// would reach outside art/ never are.
bool artExists(const std::filesystem::path& contentDir, const std::string& art);

// The art folder the renderer draws from.
std::filesystem::path artDir(const std::filesystem::path& contentDir);

}  // namespace app
