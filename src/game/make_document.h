#pragma once
// Makes the game document for a front end: puts it on the stage and shows frame 1.
#include <memory>

#include "game/document_api.h"
#include "game/game_document.h"

namespace game {

// The document, wrapped for the front ends. Throws std::exception when the content lacks
// what the shell needs.
std::unique_ptr<Document> makeGameDocument(Content content);

// The game document behind a front end's document (null for any other kind).
GameDocument* gameDocumentOf(Document& document);

}  // namespace game
