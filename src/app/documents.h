#pragma once
#include "game/document_api.h"

namespace app {

// The document `escape` plays. The game plugs in here: until its own document exists, this
// is the built-in test document.
game::DocumentFactory defaultDocument();

}  // namespace app
