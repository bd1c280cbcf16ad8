#pragma once
// What the front ends (desktop window, headless runner) need of a game document.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/clip.h"

namespace game {

class Document {
public:
  virtual ~Document() = default;
  // The document clip; the document puts it on the stage itself when it is made.
  virtual rt::Clip& timeline() = 0;
  // The close-up view, null if the document has none.
  virtual rt::Clip* closeup() = 0;
  // A field of the game by name (flag, counter, text), nullopt when there is none.
  virtual std::optional<nlohmann::json> field(const std::string& name) const = 0;
  // Every field that is not false, zero or empty, as one object.
  virtual nlohmann::json fields() const = 0;
};

// Makes the document. Called once, after lib::installServices, with the folder of the
// timeline data and art (content/). Failing to start (bad content) throws std::exception.
using DocumentFactory = std::function<std::unique_ptr<Document>(const std::string& contentDir)>;

}  // namespace game
