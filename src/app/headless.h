#pragma once
// The headless runner: the game on a virtual clock, played by a script.
#include <iosfwd>

#include "app/options.h"
#include "game/document_api.h"

namespace app {

// Plays options.script (a file, or `in` for "-"), answering on `out`. Returns the exit
// status: 0 when nothing failed, 1 when something did, 2 on a script error.
int runHeadless(const Options& options, const game::DocumentFactory& factory, std::istream& in, std::ostream& out);

}  // namespace app
