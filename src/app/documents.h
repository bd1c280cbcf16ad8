#pragma once
#include "game/document_api.h"

namespace app {

// The document `escape` plays: the game, from every content file but the runner's own test
// document.
game::DocumentFactory defaultDocument();

}  // namespace app
