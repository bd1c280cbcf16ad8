#pragma once
// Timeline data: symbols (clip timelines) and the frames, labels and placements of the
// document timeline, read from JSON values. The format is described in docs/content.md.
// No file access here: the front end reads the files and hands over parsed values.
#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/clip.h"

namespace rt {

// Bad data: the message names the file and the JSON path, e.g.
// "content/s01.json: /symbols/s01_dial/placements/2/tint: expected "RRGGBB", found "red"".
class ContentError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Adds one data file's symbols to the library and its frames, labels and placements to the
// document timeline. `source` names the file in error messages. Throws ContentError.
void loadContent(const nlohmann::json& data, const std::string& source, Library& library,
                 TimelineDef& document);

// Levels of clips in clips that content may nest, far more than any room needs.
inline constexpr int kMaxNesting = 32;

// Throws ContentError when placements of clips go round in a cycle (a symbol that places a
// clip of itself, or symbols that place each other: making a clip of one would never end) or
// nest clips more than kMaxNesting deep (making one would run out of stack). The message
// names the symbols. Run once every file is loaded: a cycle may span files.
void checkNesting(const Library& library);

// "RRGGBB" to a colour; false when the text is anything else.
bool parseColour(const std::string& text, std::uint32_t& rgb);

// The content check over everything loaded: art references with no art, two objects of one
// name on one frame, placements of unknown symbols or past the last frame, and buttons that
// lie off the stage, are smaller than 40 x 40 or are covered by a later tappable object.
// Returns one readable line per problem; empty when the content is sound.
using ArtExists = std::function<bool(const std::string& art)>;
std::vector<std::string> checkContent(const Library& library, const TimelineDef& document,
                                      const ArtExists& artExists);

inline constexpr double kMinHotspot = 40;

}  // namespace rt
