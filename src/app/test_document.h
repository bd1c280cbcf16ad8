#pragma once
// A small document for the front ends to play until the game's own exists, and for their
// tests: three labelled frames, buttons, a text, a nested clip, a close-up view, a dialog,
// sounds, a timer, a stored value and a few fields. Its data is content/test/document.json.
#include <memory>
#include <string>

#include "game/document_api.h"

namespace app {

std::unique_ptr<game::Document> makeTestDocument(const std::string& contentDir);

}  // namespace app
