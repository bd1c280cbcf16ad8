#pragma once
// The desktop front end: an SDL2 window with the stage stretched to fit, real time.
#include "app/options.h"
#include "game/document_api.h"

namespace app {

// Runs until the window closes or the game quits; returns the exit status.
int runDesktop(const Options& options, const game::DocumentFactory& factory);

// Where saved data lives without --data-dir: $XDG_DATA_HOME/marlwick-escape, else
// ~/.local/share/marlwick-escape; empty when neither is known.
std::string defaultDataDir();

}  // namespace app
